// The folder of the running program, where a portable install keeps its
// Profiles folder, and the user's state folder. One implementation per
// platform.
#pragma once

#include <filesystem>
#include <optional>

namespace vantor {

// Nothing when the platform cannot say where the program is.
std::optional<std::filesystem::path> GetProgramFolder();

// True where profiles live beside the program and nowhere else (Windows);
// false where a desktop's data folder is used when there is none beside it.
bool ProfilesOnlyBesideProgram();

// Where the program keeps what must outlive it on this machine for this
// user (the record of settings from before): on Linux by ChooseStateFolder
// (restore_record.h), on Windows %LOCALAPPDATA%\VantorPanel. Never beside
// the program, not even a portable one: a port path names an adapter of
// this machine only, and a stick goes from machine to machine. Nothing
// when the environment gives no such folder.
std::optional<std::filesystem::path> GetStateFolder();

}  // namespace vantor
