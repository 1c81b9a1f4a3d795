// vantorctl's commands on simulated adapters whose memory is a state file,
// run as main runs them: what they print, their exit codes, and what the
// adapters hold afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "device/settings_report.h"
#include "device/settings_state_file.h"
#include "device/simulated_hid_bus.h"
#include "tests/support/limiting_adapter.h"
#include "tests/support/temp_folder.h"
#include "tools/vantorctl/cli.h"

namespace vantor::cli {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Sets the variable for the whole process and replaces any value it already had.
void SetEnvironment(const char* name, const std::string& value) {
#ifdef _WIN32
  ::_putenv_s(name, value.c_str());
#else
  ::setenv(name, value.c_str(), 1);
#endif
}

// The first adapter's settings as the state file keeps them, or nothing.
std::optional<GunSettings> Kept(const fs::path& state) {
  // An empty state file and a first line without settings both give nullopt.
  const auto lines = ReadSettingsStateFile(state);
  if (lines.empty() || !lines[0]) return std::nullopt;
  GunSettings settings;
  DecodeSettingsReport(*lines[0], settings);
  return settings;
}

// Runs commands in-process against a state file inside the test's own folder.
class VantorctlTest : public testing::Test {
 protected:
  // One command on the simulated adapters kept in stateFile; fault changes
  // them once they were read.
  int Run(std::vector<std::string> args, const fs::path& stateFile,
          const std::function<void(SimulatedHidBus&)>& fault = nullptr) {
    // Simulate takes the adapter count, so each Run simulates as many adapters as adapters holds
    // at that moment.
    GlobalOptions options;
    options.Simulate = adapters;
    options.StateFile = stateFile;
    options.Command = std::move(args);
    // Cleared on every run, so each check sees only the output of this command.
    out.str("");
    err.str("");
    Session session(options);
    // Applied after the Session has read the adapters, so a fault changes only what happens
    // afterwards.
    if (fault) fault(*session.SimulatedBus());
    // Looks up the command by its first word and passes the remaining words as its arguments.
    for (const Command& command : Commands())
      if (command.Name == options.Command.front())
        return command.Run(session, std::span(options.Command).subspan(1), out, err);
    ADD_FAILURE() << "no command " << options.Command.front();
    return -1;
  }
  int Run(std::vector<std::string> args) { return Run(std::move(args), State()); }
  fs::path State() const { return folder / "adapters.state"; }
  fs::path Profile(const std::string& name, std::string_view text) {
    WriteFile(folder / name, text);
    return folder / name;
  }

  // A test may change this between runs, as the games list test does when it sets it to 1.
  std::size_t adapters = 2;
  // State files, profiles and working folders all lie in here and are removed with it.
  TempFolder folder;
  std::ostringstream out, err;
};

// The values of the issue's file, limited as the pages limit them; each
// limited value named with what the file says and what is used.
TEST_F(VantorctlTest, LoadKeepsEveryValueWithinThePagesLimitsAndSaysWhich) {
  // UpEdge is above its range, DownEdge below, AutoFire1 is no number and RightEdge uses exponent
  // notation. LeftEdge=500 is within range and stays as written.
  const fs::path file = Profile("wild.ini",
                                "[GunProfile]\r\nUpEdge=99999999\r\nDownEdge=-5\r\n"
                                "Sensitivity=300\r\nButtonMap2=99\r\nLeftEdge=500\r\n"
                                "AutoFire1=abc\r\nRightEdge=1e3\r\nButtonRemap1=-1\r\n");
  ASSERT_EQ(Run({"profile", "load", file.string(), "--submit"}), kExitOk) << err.str();
  // The warnings come in a fixed order that differs from the order of lines in the file.
  EXPECT_EQ(err.str(),
            "ButtonMap2 = 99 in the file is out of its range; 8 (Disabled) is used.\n"
            "AutoFire1 = abc in the file is no number; 0 is used.\n"
            "ButtonRemap1 = -1 in the file is out of its range; 0 (nil) is used.\n"
            "Sensitivity = 300 in the file is out of its range; 10 is used.\n"
            "UpEdge = 99999999 in the file is out of its range; 10000 is used.\n"
            "DownEdge = -5 in the file is out of its range; 0 is used.\n"
            "RightEdge = 1e3 in the file is no plain number: it reads as 1; 1 is used.\n");
  // The leading newline makes this match a whole line rather than the tail of another name.
  EXPECT_THAT(out.str(), HasSubstr("\nUpEdge = 10000\n"));
  GunSettings expected = ProfileDefaultSettings();
  expected.UpEdge = 10000, expected.DownEdge = 0, expected.Sensitivity = 10;
  // 1e3 reads as 1 because the reading stops at the 'e'.
  expected.RightEdge = 1;
  expected.ButtonMap2 = MouseAction::Disabled, expected.LeftEdge = 500;
  EXPECT_EQ(Kept(State()), expected);
}

// The text list names each key as Keys Mapping does; the other numbers stay.
TEST_F(VantorctlTest, ListNamesTheKeysOfTheRemaps) {
  const fs::path file = Profile(
      "keys.ini", "[GunProfile]\r\nButtonRemap1=10\r\nButtonRemap2=1\r\nButtonRemap6=78\r\n");
  ASSERT_EQ(Run({"profile", "load", file.string(), "--submit"}), kExitOk) << err.str();
  ASSERT_EQ(Run({"list"}), kExitOk) << err.str();
  EXPECT_THAT(out.str(), HasSubstr("\n  ButtonRemap: Space, Up arrow, nil, nil, nil, PageDown\n"));
  // ButtonMap stays a plain list of numbers; only the remaps get key names.
  EXPECT_THAT(out.str(), HasSubstr("\n  ButtonMap: 1,4,2,6,5,3,8,8,8,8\n"));
}

TEST_F(VantorctlTest, LoadWithoutSubmitLimitsTooAndSendsNothing) {
  const fs::path file = Profile("wild.ini", "[GunProfile]\nAutoFire3=200\n");
  ASSERT_EQ(Run({"profile", "load", file.string()}), kExitOk) << err.str();
  EXPECT_EQ(err.str(), "AutoFire3 = 200 in the file is out of its range; 25 is used.\n");
  EXPECT_THAT(out.str(), HasSubstr("\nAutoFire3 = 25\n"));
  // Without --submit, the state file is never created.
  EXPECT_FALSE(fs::exists(State()));
}

// Each refused file: one sentence, exit 1, and the adapter as it was.
TEST_F(VantorctlTest, LoadRefusesWhatIsNoProfile) {
  const fs::path big = Profile("big.ini", "[GunProfile]\r\nUpEdge=40\r\n");
  // Pads with zero bytes past the valid text, so the section is present but the file is refused
  // for its size.
  fs::resize_file(big, 2u * 1024 * 1024);
  const struct {
    fs::path file;
    std::string_view reason;
  } refused[] = {
      {Profile("other.ini", "[Other]\r\nUpEdge=40\r\n"), "The file has no [GunProfile] section"},
      {Profile("empty.ini", ""), "The file has no [GunProfile] section"},
      {big, "File too large for a profile (over 1 MB)"},
  };
  // Every row shares one state file, and no row may create it.
  for (const auto& row : refused) {
    SCOPED_TRACE(row.file.string());
    EXPECT_EQ(Run({"profile", "load", row.file.string(), "--submit"}), kExitFailure);
    EXPECT_EQ(err.str(), "Profile " + row.file.string() +
                             " could not be read: " + std::string(row.reason) + ".\n");
    EXPECT_THAT(out.str(), IsEmpty());
    EXPECT_FALSE(fs::exists(State())) << "nothing reached the adapter";
  }
}

// A name as profile list gives it, from any folder; a file of that name
// where the user is comes first.
TEST_F(VantorctlTest, LoadFindsANameInTheProfilesFolder) {
  fs::create_directories(folder / "Profiles");
  WriteFile(folder / "Profiles" / "arcade.ini", "[GunProfile]\r\nUpEdge=40\r\n");
  // The working folder is then changed elsewhere, so a bare name can only be found through this
  // variable.
  SetEnvironment("VANTOR_PROFILES_DIR", (folder / "Profiles").string());
  fs::create_directories(folder / "elsewhere");
  const fs::path before = fs::current_path();
  fs::current_path(folder / "elsewhere");
  EXPECT_EQ(Run({"profile", "load", "arcade.ini", "--submit"}), kExitOk) << err.str();
  EXPECT_EQ(Kept(State()).value_or(GunSettings{}).UpEdge, 40);
  // The plain name, as games set and the panel take it.
  WriteFile(folder / "Profiles" / "fast.ini", "[GunProfile]\r\nUpEdge=45\r\n");
  // A name without .ini finds fast.ini.
  EXPECT_EQ(Run({"profile", "load", "fast", "--submit"}), kExitOk) << err.str();
  EXPECT_EQ(Kept(State()).value_or(GunSettings{}).UpEdge, 45);

  // A file of the same name in the working folder wins, so UpEdge becomes 50 rather than 40.
  WriteFile(folder / "elsewhere" / "arcade.ini", "[GunProfile]\r\nUpEdge=50\r\n");
  EXPECT_EQ(Run({"profile", "load", "arcade.ini", "--submit"}), kExitOk) << err.str();
  EXPECT_EQ(Kept(State()).value_or(GunSettings{}).UpEdge, 50);

  EXPECT_EQ(Run({"profile", "load", "missing.ini"}), kExitFailure);
  EXPECT_THAT(err.str(), testing::StartsWith("Profile missing.ini could not be read: "));
  EXPECT_EQ(Run({"profile", "load", "sub/arcade.ini"}), kExitFailure)
      << "a path is no name in the folder";
  // Every check above is an EXPECT, so this line is reached and the process leaves the folder
  // before it is removed.
  fs::current_path(before);
}

// The games file as the commands leave it: the adapter by its port path,
// the hand-written lines around it kept.
class VantorctlGamesTest : public VantorctlTest {
 protected:
  // Runs after the fixture's constructor, so the temporary folder already exists.
  void SetUp() override {
    fs::create_directories(Profiles());
    WriteFile(Profiles() / "hotd.ini", "[GunProfile]\r\nUpEdge=40\r\n");
    SetEnvironment("VANTOR_PROFILES_DIR", Profiles().string());
  }
  fs::path Profiles() const { return folder / "Profiles"; }
  fs::path Games() const { return Profiles() / "Games.cfg"; }
};

TEST_F(VantorctlGamesTest, SetListAndRemoveKeepTheFileByPortPath) {
  // A hand-written comment and a line keyed by number come first; set keeps the comment and
  // replaces the numbered line.
  WriteFile(Games(), "; my cabinet\n[hotd.exe]\n1=old\n");
  ASSERT_EQ(Run({"games", "set", "hotd.exe", "hotd.ini"}), kExitOk) << err.str();
  EXPECT_EQ(out.str(), "Zel Vantor 1 uses the profile 'hotd' while hotd.exe is in front.\n");
  // Takes the profile name without .ini and the adapter by number; the new line is keyed
  // sim-port-2.
  ASSERT_EQ(Run({"games", "set", "arcade.exe", "hotd", "--adapter", "2"}), kExitOk) << err.str();
  // The new section is appended after a blank line.
  EXPECT_EQ(testing_support::ReadFile(Games()),
            "; my cabinet\n[hotd.exe]\nsim-port-1=hotd\n\n[arcade.exe]\nsim-port-2=hotd\n")
      << "the line by number went: the port path says it now";

  // Only one adapter is simulated now, so sim-port-2 is listed as not plugged in.
  adapters = 1;
  ASSERT_EQ(Run({"games", "list"}), kExitOk) << err.str();
  EXPECT_EQ(out.str(), "Games in " + Games().string() +
                           ":\n"
                           "  hotd.exe: sim-port-1 (Zel Vantor 1) uses the profile 'hotd'\n"
                           "  arcade.exe: sim-port-2 (not plugged in) uses the profile 'hotd'\n");

  // An adapter not plugged in is removed by the name the file keeps.
  ASSERT_EQ(Run({"games", "remove", "ARCADE.EXE", "--adapter", "sim-port-2"}), kExitOk)
      << err.str();
  // The program name matches regardless of case, and the sentence repeats it as typed.
  EXPECT_EQ(out.str(), "Removed 1 assignment of ARCADE.EXE.\n");
  // Nothing is left for arcade.exe, so a second remove fails and the section is gone.
  EXPECT_EQ(Run({"games", "remove", "arcade.exe"}), kExitFailure);
  EXPECT_EQ(err.str(), "The games file has no assignment of arcade.exe to remove.\n");
  EXPECT_EQ(testing_support::ReadFile(Games()), "; my cabinet\n[hotd.exe]\nsim-port-1=hotd\n");
}

TEST_F(VantorctlGamesTest, RemoveWithoutAnAdapterRemovesTheProgramForEvery) {
  // One line by port path and one by number; removing both drops the whole section.
  WriteFile(Games(), "[hotd.exe]\nsim-port-1=hotd\n2=hotd\n[other]\n1=x\n");
  ASSERT_EQ(Run({"games", "remove", "hotd.exe"}), kExitOk) << err.str();
  EXPECT_EQ(out.str(), "Removed 2 assignments of hotd.exe.\n");
  EXPECT_EQ(testing_support::ReadFile(Games()), "[other]\n1=x\n");
  ASSERT_EQ(Run({"games", "list"}), kExitOk);
  // A line keyed by number still lists, with the number naming the adapter.
  EXPECT_EQ(out.str(), "Games in " + Games().string() +
                           ":\n"
                           "  other: 1 (Zel Vantor 1) uses the profile 'x'\n");
}

// One refused command: its arguments, its exit code and the exact stderr text.
struct BadGames {
  std::vector<std::string> args;
  int exit;
  std::string err;
};

TEST_F(VantorctlGamesTest, BadInputIsSaidAndChangesNothing) {
  WriteFile(Games(), "[a]\n1=hotd\n");
  // Taken once, because the sentence about a missing profile names the folder.
  const std::string folderText = Profiles().string();
  // Malformed arguments exit with kExitUsage. Well-formed requests that name a missing profile,
  // adapter or assignment exit with kExitFailure.
  const BadGames cases[] = {
      {{"games"}, kExitUsage, "games: say list, set or remove\n"},
      {{"games", "list", "x"}, kExitUsage, "games list takes no arguments\n"},
      {{"games", "set", "a"}, kExitUsage, "games set needs PROGRAM PROFILE [--adapter ADAPTER]\n"},
      {{"games", "remove"}, kExitUsage, "games remove needs PROGRAM [--adapter ADAPTER]\n"},
      {{"games", "set", "a", "hotd", "--adapter"},
       kExitUsage,
       "games: --adapter needs an adapter: its number, node or port path\n"},
      {{"games", "set", "a]b", "hotd"},
       kExitUsage,
       "games: a]b is no program's file name (no ']', no line break, no blank at its ends).\n"},
      {{"games", "set", "a", "nope"},
       kExitFailure,
       "There is no profile nope in " + folderText + " (profile list).\n"},
      {{"games", "set", "a", "../hotd"},
       kExitUsage,
       "games: '../hotd' is no profile's name: it holds '/'.\n"},
      {{"games", "set", "a", "fast ; typed by hand"},
       kExitUsage,
       "games: 'fast ; typed by hand' is no profile's name: it holds ';'.\n"},
      {{"games", "set", "a", "hotd", "--adapter", "9"},
       kExitFailure,
       "There is no adapter 9; 2 adapters are listed.\n"},
      {{"games", "remove", "b"},
       kExitFailure,
       "The games file has no assignment of b to remove.\n"},
  };
  for (const BadGames& bad : cases) {
    EXPECT_EQ(Run(bad.args), bad.exit) << bad.err;
    EXPECT_EQ(err.str(), bad.err);
    EXPECT_EQ(out.str(), "");
  }
  // Checked once after every case has run, so no case may have written to the file.
  EXPECT_EQ(testing_support::ReadFile(Games()), "[a]\n1=hotd\n");
}

TEST_F(VantorctlGamesTest, AGamesFileThatCannotBeReadIsSaid) {
  // A folder stands where the file should be, so both the read-only command and the writing one
  // fail to read it.
  fs::create_directory(Games());
  EXPECT_EQ(Run({"games", "list"}), kExitFailure);
  EXPECT_THAT(err.str(),
              testing::StartsWith("The games file " + Games().string() + " could not be read: "));
  EXPECT_EQ(Run({"games", "set", "a", "hotd"}), kExitFailure);
  EXPECT_THAT(err.str(),
              testing::StartsWith("The games file " + Games().string() + " could not be read: "));
}

// A damaged file is said with its line, every games command ends with 1,
// and no command writes over or adds to it.
TEST_F(VantorctlGamesTest, ADamagedGamesFileIsSaidWithItsLineAndLeftAsItIs) {
  // The lengths are given explicitly because the bytes hold NULs. The last case is one byte over
  // 256 KB.
  const struct {
    std::string bytes, reason;
  } cases[] = {
      {std::string("\x7F"
                   "ELF\x02\x01\x01\0\0",
                   9),
       "line 1: the control character 0x7F, which no text holds"},
      {std::string("[a]\n1=hotd\n\0\0\0\0", 15), "line 3: a NUL byte, which no text holds"},
      {"; mine\r\n[hotd\r\n1=hotd\r\n", "line 2: the section '[hotd' has no ']'"},
      {"[hotd4]\nsim-port-1=fast ; typed by hand\n",
       "line 2: 'fast ; typed by hand' is no profile's name: it holds ';'"},
      {std::string(256 * 1024 + 1, '#'), "File too large for a games file (over 256 KB)"},
  };
  // Read-only and writing commands alike meet each damaged file.
  const std::vector<std::string> commands[] = {
      {"games", "list"},
      {"games", "set", "hotd4", "hotd", "--adapter", "2"},
      {"games", "remove", "a"},
      {"games", "remove", "hotd", "--adapter", "1"},
  };
  for (const auto& damaged : cases) {
    WriteFile(Games(), damaged.bytes);
    for (const auto& command : commands) {
      EXPECT_EQ(Run(command), kExitFailure) << damaged.reason << " / " << command[1];
      EXPECT_EQ(err.str(), "The games file " + Games().string() +
                               " could not be read: " + damaged.reason + ".\n");
      EXPECT_EQ(out.str(), "");
      // EXPECT_TRUE prints only the streamed message on failure, not the file's bytes.
      EXPECT_TRUE(testing_support::ReadFile(Games()) == damaged.bytes)
          << damaged.reason << ": changed by " << command[1];
    }
  }
}

// The message is prefixed with the command word, as the games messages are.
TEST_F(VantorctlTest, AdapterWithoutAValueSaysItNeedsOne) {
  EXPECT_EQ(Run({"profile", "load", "p.ini", "--adapter"}), kExitUsage);
  EXPECT_EQ(err.str(), "profile: --adapter needs an adapter: its number, node or port path\n");
  EXPECT_EQ(Run({"profile", "save", "p.ini", "--adapter"}), kExitUsage);
  EXPECT_EQ(err.str(), "profile: --adapter needs an adapter: its number, node or port path\n");
}

TEST_F(VantorctlTest, ASubmitTheStateFileCannotKeepFailsWithASentence) {
  // Its folder does not exist, so saving the submitted settings fails.
  const fs::path state = folder / "no-such-folder" / "adapters.state";
  const fs::path file = Profile("p.ini", "[GunProfile]\r\nUpEdge=40\r\n");
  EXPECT_EQ(Run({"profile", "load", file.string(), "--submit"}, state), kExitFailure);
  EXPECT_THAT(
      err.str(),
      testing::StartsWith("Submit error: Zel Vantor 1 did not keep the settings: cannot write "));
  // No success line is printed when the adapter did not keep the settings.
  EXPECT_THAT(out.str(), testing::Not(HasSubstr("Sent to")));
}

// --submit reads the settings back: kept, the sentence on stdout and 0;
// kept otherwise or not read back, the sentence on stderr and 1.
TEST_F(VantorctlTest, SubmitReadsBackAndFailsWhenTheAdapterKeepsOtherValues) {
  // The limited row depends on 40 lying above the 31 that the limiter allows.
  const fs::path file = Profile("p.ini", "[GunProfile]\r\nUpEdge=40\r\nSensitivity=3\r\n");
  const struct {
    const char* name;
    std::function<void(SimulatedHidBus&)> fault;
    int exit;
    std::string sentence;
  } rows[] = {
      {"kept", nullptr, kExitOk, "Zel Vantor 1: settings submitted and read back."},
      {"limited",
       [](SimulatedHidBus& bus) {
         // Set after the Session has read the adapters, so only what the submit sends gets
         // limited.
         bus.Adapters()[0].Keeps = testing_support::KeepsTopEdgeAtMost(31);
       },
       kExitFailure, "Zel Vantor 1 kept Top Edge 31, not 40."},
      {"not read back", [](SimulatedHidBus& bus) { bus.Adapters()[0].RefuseGet = true; },
       kExitFailure,
       "Zel Vantor 1 took the settings, but they could not be read back: it refused the "
       "settings request."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Run({"profile", "load", file.string(), "--submit"}, State(), row.fault), row.exit);
    // The sentence must appear on the stream that the exit code implies and be absent from the
    // other.
    const std::string& said = row.exit == kExitOk ? out.str() : err.str();
    EXPECT_THAT(said, testing::EndsWith(row.sentence + "\n"));
    EXPECT_THAT(row.exit == kExitOk ? err.str() : out.str(), testing::Not(HasSubstr(row.sentence)));
  }
}

// show still exits 0 and uses the defaults for the adapter that the damaged line gave no settings.
TEST_F(VantorctlTest, ADamagedStateFileIsSaidOnStandardError) {
  WriteFile(State(), "not an adapter\n");
  EXPECT_EQ(Run({"show", "1"}), kExitOk);
  EXPECT_EQ(err.str(), "The state file " + State().string() +
                           " is damaged (line 1 is no adapter's settings); the simulated adapters "
                           "it gives no settings start with the defaults.\n");
  // 31 is the default UpEdge.
  EXPECT_THAT(out.str(), HasSubstr("\nUpEdge = 31\n"));
}

TEST_F(VantorctlTest, ShowNamesKeysAndActionsBesideTheirCodes) {
  GunSettings settings = ProfileDefaultSettings();
  settings.ButtonRemap1 = 10, settings.ButtonRemap6 = 1, settings.ButtonMap7 = MouseAction::Reload;
  // 99 is kept as written and named Disabled, and SetOffScreenAs is named like a button action.
  settings.ButtonMap8 = 99, settings.SetOffScreenAs = 2;
  const SettingsReport report = EncodeSettingsReport(settings);
  std::string error;
  // Written straight into the state file, so show is tested apart from load's limiting.
  ASSERT_TRUE(WriteSettingsStateFile(State(), std::span(&report, 1), error)) << error;
  ASSERT_EQ(Run({"show", "1"}), kExitOk) << err.str();
  // ButtonMap1 = 1 and ButtonMap4 = 6 come from the defaults, which show names as well.
  for (const char* line :
       {"ButtonMap1 = 1 (Button1)\n", "ButtonMap4 = 6 (Wheel Up)\n", "ButtonMap7 = 10 (Reload)\n",
        "ButtonMap8 = 99 (Disabled)\n", "SetOffScreenAs = 2 (Button2)\n",
        "ButtonRemap1 = 10 (Space)\n", "ButtonRemap2 = 0 (nil)\n", "ButtonRemap6 = 1 (Up arrow)\n",
        "AutoFire1 = 0\n", "UpEdge = 31\n", "FreeMouseCursor = 1\n"})
    EXPECT_THAT(out.str(), HasSubstr(line));
}

}  // namespace
}  // namespace vantor::cli

namespace vantor::cli {
namespace {

using Json = nlohmann::json;

// Every setting of the JSON object under its profile key, as the table has
// them.
void ExpectSettings(const Json& settings, const GunSettings& expected) {
  // Exactly one key per settings field, each equal to that field's getter on expected.
  ASSERT_EQ(settings.size(), kSettingsFields.size()) << settings.dump();
  for (const SettingsField& field : kSettingsFields)
    EXPECT_EQ(settings.at(std::string(field.Name)).get<unsigned>(), field.Get(expected))
        << field.Name;
}

TEST_F(VantorctlTest, ListAndShowGiveOneJsonDocumentOnStandardOutput) {
  GunSettings second = ProfileDefaultSettings();
  second.Sensitivity = 4, second.ButtonRemap1 = 10;
  // The first adapter keeps the defaults; the second differs in Sensitivity and ButtonRemap1.
  const SettingsReport reports[] = {EncodeSettingsReport(ProfileDefaultSettings()),
                                    EncodeSettingsReport(second)};
  std::string error;
  ASSERT_TRUE(WriteSettingsStateFile(State(), reports, error)) << error;

  ASSERT_EQ(Run({"list", "--json"}), kExitOk) << err.str();
  EXPECT_THAT(err.str(), IsEmpty());
  const Json list = Json::parse(out.str());
  ASSERT_EQ(list.at("adapters").size(), 2u) << out.str();
  for (std::size_t i = 0; i < 2; ++i) {
    const Json& adapter = list["adapters"][i];
    const std::string n = std::to_string(i + 1);
    // Numbers count from 1, and node and port path carry the same number.
    EXPECT_EQ(adapter.at("number"), i + 1);
    EXPECT_EQ(adapter.at("name"), "Zel Vantor " + n);
    EXPECT_EQ(adapter.at("node"), "sim://adapter" + n);
    EXPECT_EQ(adapter.at("port_path"), "sim-port-" + n);
    EXPECT_EQ(adapter.at("simulated"), true);
  }
  ExpectSettings(list["adapters"][0]["settings"], ProfileDefaultSettings());
  ExpectSettings(list["adapters"][1]["settings"], second);

  // Addressed by port path, show gives the one adapter's object at the top level.
  ASSERT_EQ(Run({"show", "--json", "sim-port-2"}), kExitOk) << err.str();
  const Json shown = Json::parse(out.str());
  EXPECT_EQ(shown.at("number"), 2);
  ExpectSettings(shown.at("settings"), second);
}

TEST_F(VantorctlTest, ListJsonWithoutAdaptersIsAnEmptyListAndExitsOne) {
  // With no adapters the JSON still parses as an empty list, and the reason goes to stderr.
  adapters = 0;
  EXPECT_EQ(Run({"list", "--json"}), kExitFailure);
  EXPECT_EQ(Json::parse(out.str()), Json::parse(R"({"adapters": []})"));
  EXPECT_EQ(err.str(), "No Vantor adapter was found.\n");
}

// The report holds the adapters' settings, but a key the gun types only by
// its code: a report pasted into an issue never tells what the gun typed.
// Its exit code is the checks' verdict, the same in text and JSON.
TEST_F(VantorctlTest, DiagnoseNamesNoKeyTheGunTypesAndExitsByItsChecks) {
  // Submitted to adapter 1, so the report holds codes whose key names must not appear anywhere in
  // it.
  const fs::path file = Profile(
      "keys.ini", "[GunProfile]\r\nButtonRemap1=10\r\nButtonRemap2=1\r\nButtonRemap6=78\r\n");
  ASSERT_EQ(Run({"profile", "load", file.string(), "--submit"}), kExitOk) << err.str();
  const int textCode = Run({"diagnose"});
  const std::string text = out.str();
  const int jsonCode = Run({"diagnose", "--json"});
  const Json json = Json::parse(out.str());
  for (const char* typed : {"Space", "Up arrow", "PageDown"}) {
    EXPECT_THAT(text, Not(HasSubstr(typed)));
    EXPECT_THAT(json.dump(), Not(HasSubstr(typed)));
  }
  // The codes themselves do appear in the report.
  EXPECT_THAT(text, HasSubstr("ButtonRemap1=10 ButtonRemap2=1 "));
  EXPECT_EQ(json["adapters"][0]["settings"]["ButtonRemap6"], 78);
  EXPECT_EQ(json["adapters"].size(), 2u);
  EXPECT_EQ(json["program"]["name"], "vantorctl");
  EXPECT_EQ(textCode, jsonCode);
  // The same verdict decides the exit code and the summary line, whatever the checks find.
  EXPECT_EQ(jsonCode, json["all_checks_ok"] ? kExitOk : kExitFailure);
  EXPECT_THAT(text,
              HasSubstr(json["all_checks_ok"] ? "Checks: all ok\n" : "Checks: some are not ok\n"));
}

TEST_F(VantorctlTest, ProfileDiffNamesEachDifferingSettingAndExitsByIt) {
  // Matches what a fresh simulated adapter holds, so diff finds nothing and prints nothing.
  const fs::path same = Profile("same.ini", "[GunProfile]\r\nUpEdge=31\r\n");
  EXPECT_EQ(Run({"profile", "diff", same.string()}), kExitOk) << err.str();
  EXPECT_THAT(out.str(), IsEmpty());
  EXPECT_THAT(err.str(), IsEmpty());

  const fs::path other =
      Profile("other.ini", "[GunProfile]\r\nSensitivity=3\r\nUpEdge=40\r\nXCenter=20000\r\n");
  EXPECT_EQ(Run({"profile", "diff", other.string(), "--adapter", "2"}), kExitFailure);
  // XCenter is compared at its limited value of 10000, and its warning still goes to stderr.
  EXPECT_EQ(out.str(),
            "Sensitivity: profile 3, adapter 0\n"
            "UpEdge: profile 40, adapter 31\n"
            "XCenter: profile 10000, adapter 0\n");
  EXPECT_EQ(err.str(), "XCenter = 20000 in the file is out of its range; 10000 is used.\n");
  EXPECT_FALSE(fs::exists(State())) << "nothing reached the adapter";

  // Once the adapter holds it, they agree.
  ASSERT_EQ(Run({"profile", "load", other.string(), "--submit"}), kExitOk) << err.str();
  // Once submitted, the adapter holds the limited values, so a diff of the same file agrees.
  EXPECT_EQ(Run({"profile", "diff", other.string()}), kExitOk);
  EXPECT_THAT(out.str(), IsEmpty());
}

// Each of these cannot be compared: the reason on stderr, nothing on
// stdout, and 1.
TEST_F(VantorctlTest, ProfileDiffThatCannotCompareSaysWhy) {
  const fs::path broken = Profile("broken.ini", "[Other]\r\nUpEdge=40\r\n");
  // An empty but valid profile, so the second row fails only because of the adapter number.
  const fs::path fine = Profile("fine.ini", "[GunProfile]\r\n");
  const struct {
    std::vector<std::string> args;
    std::string reason;
  } rows[] = {
      {{"profile", "diff", broken.string()},
       "Profile " + broken.string() +
           " could not be read: The file has no [GunProfile] section.\n"},
      {{"profile", "diff", fine.string(), "--adapter", "3"},
       "There is no adapter 3; 2 adapters are listed.\n"},
  };
  for (const auto& row : rows) {
    // The trace shows the file for the first row and the adapter number for the second.
    SCOPED_TRACE(row.args.back());
    EXPECT_EQ(Run(row.args), kExitFailure);
    EXPECT_EQ(err.str(), row.reason);
    EXPECT_THAT(out.str(), IsEmpty());
  }
}

TEST_F(VantorctlTest, JsonAndDiffRefuseBadArguments) {
  const std::vector<std::string> bad[] = {
      {"list", "x"},
      {"list", "--json", "--json"},
      {"show", "--json"},
      {"show", "1", "2"},
      {"show", "--jsn", "1"},
      {"profile", "diff"},
      {"profile", "diff", "p.ini", "--submit"},
      {"profile", "diff", "p.ini", "--adapter"},
      {"profile", "diff", "a.ini", "b.ini"},
  };
  for (const auto& args : bad) {
    SCOPED_TRACE(testing::PrintToString(args));
    // Each of these is refused with kExitUsage before anything reaches stdout.
    EXPECT_EQ(Run(args), kExitUsage);
    EXPECT_THAT(out.str(), IsEmpty());
    EXPECT_THAT(err.str(), testing::Not(IsEmpty()));
  }
}

}  // namespace
}  // namespace vantor::cli

namespace vantor::cli {
namespace {

// Player keys go on the buttons Start and Select are mapped to: shown
// without --submit, sent with it; players then says which keys each gun
// types, and which two guns type the same.
TEST_F(VantorctlTest, KeysGivesAPlayersKeysAndPlayersSaysWhoTypesWhat) {
  // Without --submit the remaps are only shown: player 3 gets codes 28 and 32 on ButtonRemap5 and
  // ButtonRemap6.
  ASSERT_EQ(Run({"keys", "2", "--player", "3"}), kExitOk) << err.str();
  EXPECT_EQ(out.str(),
            "ButtonRemap5 = 28 (3)\nButtonRemap6 = 32 (7)\n"
            "Not sent to Zel Vantor 2; add --submit to send.\n");
  EXPECT_FALSE(fs::exists(State())) << "nothing reached the adapter";

  // Names the adapter by port path and gives --submit before --player.
  ASSERT_EQ(Run({"keys", "sim-port-2", "--submit", "--player", "3"}), kExitOk) << err.str();
  EXPECT_THAT(out.str(), HasSubstr("Zel Vantor 2: settings submitted and read back.\n"));
  ASSERT_EQ(Run({"players"}), kExitOk) << err.str();
  // Adapter 1 was never changed, so all its keys are nil.
  EXPECT_EQ(out.str(),
            "Zel Vantor 1  sim-port-1\n  mouse: none (simulated)\n"
            "  keys: Button 1 nil, Button 2 nil, Button 3 nil, Button 4 nil, Button 5 nil, "
            "Wheel Up/Down nil\n"
            "Zel Vantor 2  sim-port-2\n  mouse: none (simulated)\n"
            "  keys: Button 1 nil, Button 2 nil, Button 3 nil, Button 4 nil, Button 5 3, "
            "Wheel Up/Down 7\n");
  EXPECT_THAT(err.str(), IsEmpty());

  ASSERT_EQ(Run({"keys", "1", "--player", "3", "--submit"}), kExitOk) << err.str();
  ASSERT_EQ(Run({"players"}), kExitOk) << err.str();
  // Giving adapter 1 the same player makes both guns type the same keys, which players reports on
  // stderr while still exiting 0.
  EXPECT_EQ(err.str(), "Zel Vantor 1 and Zel Vantor 2 both type '3' and '7'.\n");
}

// A gun whose Start is no mouse button gets no keys: the sentence says why,
// and the adapter keeps what it has.
TEST_F(VantorctlTest, KeysRefusesAGunWhoseStartTypesNothing) {
  // Setting ButtonMap5 to 8 disables Start, as the refusal sentence says.
  const fs::path file = Profile("nostart.ini", "[GunProfile]\r\nButtonMap5=8\r\n");
  ASSERT_EQ(Run({"profile", "load", file.string(), "--submit"}), kExitOk) << err.str();
  // Taken before the refused command, so it can be compared with what the adapter holds
  // afterwards.
  const std::optional<GunSettings> before = Kept(State());
  EXPECT_EQ(Run({"keys", "1", "--player", "1", "--submit"}), kExitFailure);
  EXPECT_EQ(err.str(),
            "Start is Disabled on Buttons Mapping: player keys need Start and Select each on a "
            "mouse button or the wheel.\n");
  EXPECT_THAT(out.str(), IsEmpty());
  EXPECT_EQ(Kept(State()), before);
}

}  // namespace
}  // namespace vantor::cli
