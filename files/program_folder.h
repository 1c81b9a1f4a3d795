// The folder of the running program, where a portable install keeps its
// Profiles folder, and the user's state folder. One implementation per
// platform, beside the platform-free rule of the state folder on Linux
// (state_folder.cpp).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace vantor {

// Nothing when the platform cannot say where the program is.
std::optional<std::filesystem::path> GetProgramFolder();

// True where profiles live beside the program and nowhere else (Windows);
// false where a desktop's data folder is used when there is none beside it.
bool ProfilesOnlyBesideProgram();

// Where the program keeps what must outlive it on this machine for this
// user (the record of settings from before): on Linux by ChooseStateFolder,
// on Windows %LOCALAPPDATA%\VantorPanel. Never beside
// the program, not even a portable one: a port path names an adapter of
// this machine only, and a stick goes from machine to machine. Nothing
// when the environment gives no such folder.
std::optional<std::filesystem::path> GetStateFolder();

// The state folder: $XDG_STATE_HOME/vantorpanel when that is absolute, or
// else ~/.local/state/vantorpanel; nothing without either.
std::optional<std::filesystem::path> ChooseStateFolder(std::string_view xdgStateHome,
                                                       std::string_view home);

}  // namespace vantor
