// The worst bug is a key left held in a game. Random sequences against the
// panel's logic on simulated adapters interleave button and wheel reports
// with everything else that happens meanwhile: remaps changed (the pages
// stored, Submit Settings, another adapter chosen), Refresh, Refresh while
// reports wait unread (the watches end with them), unplugging and plugging
// in again. After every step the key sink may hold only keys that a button
// or the wheel of a gun still holds; after each sequence, whichever way it
// ends, it holds none.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "device/settings_report.h"
#include "device/simulated_hid_bus.h"
#include "input/button_flags.h"
#include "input/button_translator.h"
#include "input/key_table.h"
#include "input/simulated_mouse_source.h"
#include "panel/panel_controller.h"
#include "tests/panel/recording_view.h"
#include "tests/support/recording_key_sink.h"

namespace vantor {
namespace {

using HeldSet = std::set<std::tuple<std::uint16_t, bool>>;

// Few distinct keys, so that buttons and adapters share them often; 0, 62
// and 100 send nothing.
constexpr std::array<std::uint8_t, 8> kCodes = {0, 10, 35, 36, 1, 8, 62, 100};

// One adapter as its user handles it, and what its presses typed: the key
// each button's press went to (the remap as it was then), 0 for none.
struct Gun {
  SimulatedAdapter Adapter;
  bool Plugged = true;
  std::array<bool, kMouseButtonCount> Down{};
  std::array<std::uint8_t, kMouseButtonCount> Typed{};
  std::uint8_t WheelTyped = 0;

  void LetGo() {
    Typed = {};
    WheelTyped = 0;
  }
};

enum class Ending { AllReleased, Exit, TableFreed };

struct Sequence {
  unsigned Seed;
  std::size_t Adapters;
  Ending End;
};

void PrintTo(const Sequence& s, std::ostream* os) {
  *os << "seed " << s.Seed << ", " << s.Adapters << " adapters";
}

class StuckKeyTest : public testing::TestWithParam<Sequence> {
 protected:
  void SetUp() override {
    random.seed(GetParam().Seed);
    bus = std::make_unique<SimulatedHidBus>(GetParam().Adapters);
    for (SimulatedAdapter& adapter : bus->Adapters()) {
      GunSettings settings = ProfileDefaultSettings();
      for (ByteField remap : kButtonRemapFields) settings.*remap = RandomCode();
      adapter.Stored = EncodeSettingsReport(settings);
      guns.push_back({adapter});
    }
    controller = std::make_unique<PanelController>(*bus, mice, keys, view, std::nullopt);
    view.controller = controller.get();
    controller->Start();
    view.RefillPages();
  }

  std::uint8_t RandomCode() { return kCodes[Pick(kCodes.size())]; }
  std::size_t Pick(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random); }

  // The listed adapter of this gun, if it is listed.
  GunDevice* ListedAdapterOf(const Gun& gun) {
    for (GunDevice* adapter : controller->DeviceList())
      if (adapter->DevicePath == gun.Adapter.Path) return adapter;
    return nullptr;
  }

  Gun* RandomPluggedGun() {
    std::vector<Gun*> plugged;
    for (Gun& gun : guns)
      if (gun.Plugged) plugged.push_back(&gun);
    return plugged.empty() ? nullptr : plugged[Pick(plugged.size())];
  }

  // A report as a mouse can send it: a button goes down only while up, and
  // up only while down; any of them may change together, with or without
  // the wheel. Releases come sooner than presses, so that all-up moments
  // are common.
  std::uint16_t RandomReport(Gun& gun) {
    std::uint16_t flags = 0;
    for (std::size_t b = 1; b <= kMouseButtonCount; ++b) {
      bool& down = gun.Down[b - 1];
      if (!Chance(down ? 0.5 : 0.15)) continue;
      flags |= down ? ButtonUpFlag(b) : ButtonDownFlag(b);
      down = !down;
    }
    if (Chance(0.25)) flags |= ButtonFlags::Wheel;
    return flags;
  }

  // Sends the report and notes what it typed, by the remaps as they are
  // when it arrives; a gun that is not listened to types nothing.
  void Send(Gun& gun, std::uint16_t flags) {
    const GunDevice* adapter = ListedAdapterOf(gun);
    const std::uint8_t wheelHeldBefore = adapter ? adapter->WheelHeld : 0;
    if (!mice.Inject(gun.Adapter.Path, flags, controller->InputHandler())) return;
    ++delivered;
    for (std::size_t b = 1; b <= kMouseButtonCount; ++b) {
      const std::uint8_t code = adapter->Settings.*kButtonRemapFields[b - 1];
      if ((flags & ButtonDownFlag(b)) && IsKeyCodeInRange(code)) gun.Typed[b - 1] = code;
      if (flags & ButtonUpFlag(b)) gun.Typed[b - 1] = 0;
    }
    const std::uint8_t wheelCode = adapter->Settings.ButtonRemap6;
    if (!(flags & ButtonFlags::Wheel))
      gun.WheelTyped = 0;
    else if (wheelHeldBefore == 0 && IsKeyCodeInRange(wheelCode))
      gun.WheelTyped = wheelCode;
  }

  void ChangeARemap() {
    GunDevice* current = controller->CurrentDevice();
    if (!current) return;
    const ByteField remap = kButtonRemapFields[Pick(kButtonRemapFields.size())];
    switch (Pick(3)) {
      case 0:  // stored by the Keys Mapping page, or a profile loaded
        current->Settings.*remap = RandomCode();
        break;
      case 1:  // edited and submitted: it outlives a Refresh
        view.pages.*remap = RandomCode();
        controller->OnSubmitSettings();
        break;
      default:  // edited, then another adapter chosen
        view.pages.*remap = RandomCode();
        controller->OnSelchangeDeviceList(static_cast<int>(Pick(controller->DeviceList().size())));
        break;
    }
  }

  void Refresh() {
    controller->OnRefresh();
    for (Gun& gun : guns) gun.LetGo();
    ++refreshes;
  }

  void Unplug(Gun& gun) {
    if (gun.WheelTyped || std::any_of(gun.Typed.begin(), gun.Typed.end(),
                                      [](std::uint8_t code) { return code != 0; }))
      ++unplugsWithKeysDown;
    mice.Unplug(gun.Adapter.Path, controller->InputHandler());
    auto& adapters = bus->Adapters();
    const auto it = std::find_if(adapters.begin(), adapters.end(),
                                 [&](const auto& a) { return a.Path == gun.Adapter.Path; });
    gun.Adapter = *it;  // its memory goes with it
    adapters.erase(it);
    gun.Plugged = false;
    gun.Down = {};
    gun.LetGo();
  }

  void PlugIn(Gun& gun) {
    bus->Adapters().push_back(gun.Adapter);
    gun.Plugged = true;  // listed from the next Refresh on
  }

  void Step() {
    const double step = std::uniform_real_distribution<double>(0, 1)(random);
    if (step < 0.70) {
      if (Gun* gun = RandomPluggedGun()) Send(*gun, RandomReport(*gun));
    } else if (step < 0.82) {
      ChangeARemap();
    } else if (step < 0.88) {
      Refresh();
    } else if (step < 0.93) {
      // The user goes on while the panel is busy; what the old watches had
      // not read is never read.
      for (std::size_t i = Pick(3) + 1; i > 0; --i) {
        Gun* gun = RandomPluggedGun();
        if (!gun) continue;
        const std::uint16_t flags = RandomReport(*gun);
        for (std::size_t b = 1; b <= kMouseButtonCount; ++b)
          if ((flags & ButtonUpFlag(b)) && KeystrokeForCode(gun->Typed[b - 1])) ++lostReleases;
      }
      Refresh();
    } else if (step < 0.95) {
      if (Gun* gun = RandomPluggedGun()) Unplug(*gun);
    } else {
      std::vector<Gun*> away;
      for (Gun& gun : guns)
        if (!gun.Plugged) away.push_back(&gun);
      if (!away.empty()) PlugIn(*away[Pick(away.size())]);
    }
  }

  // Keys a button or the wheel of some gun still holds.
  HeldSet MayBeHeld() const {
    HeldSet held;
    auto add = [&](std::uint8_t code) {
      if (const auto stroke = KeystrokeForCode(code))
        held.insert({stroke->ScanCode, stroke->Extended});
    };
    for (const Gun& gun : guns) {
      for (std::uint8_t code : gun.Typed) add(code);
      add(gun.WheelTyped);
    }
    return held;
  }

  void ReleaseEverything() {
    for (Gun& gun : guns) {
      std::uint16_t ups = 0;
      for (std::size_t b = 1; b <= kMouseButtonCount; ++b)
        if (gun.Down[b - 1]) ups |= ButtonUpFlag(b);
      gun.Down = {};
      if (gun.Plugged) {
        Send(gun, ups);
        Send(gun, 0);
      }
    }
  }

  std::mt19937 random;
  std::unique_ptr<SimulatedHidBus> bus;
  SimulatedMouseSource mice;
  RecordingKeySink keys;
  testing_support::RecordingView view;
  std::unique_ptr<PanelController> controller;
  std::vector<Gun> guns;
  std::size_t delivered = 0, refreshes = 0, lostReleases = 0, unplugsWithKeysDown = 0;
};

TEST_P(StuckKeyTest, NoKeyOutlivesWhatHoldsIt) {
  std::size_t quiet = 0, refreshesWithKeysDown = 0;
  for (int i = 0; i < 100000; ++i) {
    const bool keysDown = !keys.Held.empty();
    const std::size_t refreshesBefore = refreshes;
    Step();
    if (refreshes != refreshesBefore && keysDown) ++refreshesWithKeysDown;
    const HeldSet allowed = MayBeHeld();
    if (allowed.empty()) ++quiet;
    ASSERT_TRUE(std::includes(allowed.begin(), allowed.end(), keys.Held.begin(), keys.Held.end()))
        << "a key stays held after step " << i;
  }

  switch (GetParam().End) {
    case Ending::AllReleased:
      ReleaseEverything();
      EXPECT_TRUE(keys.Held.empty()) << "once every button is up and the wheel still";
      break;
    case Ending::Exit:
      controller->OnExit();
      EXPECT_TRUE(keys.Held.empty()) << "at Exit";
      for (Gun& gun : guns)
        EXPECT_FALSE(
            mice.Inject(gun.Adapter.Path, ButtonFlags::Button1Down, controller->InputHandler()))
            << "after Exit";
      break;
    case Ending::TableFreed:
      break;
  }
  controller.reset();
  EXPECT_TRUE(keys.Held.empty()) << "once the table is freed";

  // The sequence did what it is for.
  EXPECT_GT(keys.Downs, 10000u);
  EXPECT_GT(quiet, 1000u);
  EXPECT_GT(refreshesWithKeysDown, 1000u);
  EXPECT_GT(delivered, 30000u);
  EXPECT_GT(lostReleases, 100u);
  EXPECT_GT(unplugsWithKeysDown, 100u);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, StuckKeyTest,
    testing::Values(Sequence{20240607, 2, Ending::AllReleased}, Sequence{1, 2, Ending::Exit},
                    Sequence{77, 3, Ending::TableFreed}, Sequence{4242, 1, Ending::Exit},
                    Sequence{99991, 3, Ending::AllReleased},
                    Sequence{31337, 4, Ending::TableFreed}),
    [](const auto& test) { return "seed_" + std::to_string(test.param.Seed); });

}  // namespace
}  // namespace vantor
