// The settings the aim check tunes from the keyboard: the calibration
// edges, the centering offsets and Use Centering of one adapter. Each
// change goes to the adapter, no more often than kAimWriteInterval (the
// last value wins); Keep leaves the new values there, Restore puts back
// the ones from before the check.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "device/gun_settings.h"
#include "pages/driver_options_model.h"

namespace vantor {

// What takes the tuned settings to the adapter: all of them, as report 2.
class AimSettingsWriter {
 public:
  virtual ~AimSettingsWriter() = default;
  // False when the adapter did not accept them.
  virtual bool WriteSettings(const GunSettings& settings) = 0;
};

using AimClock = std::function<std::chrono::steady_clock::time_point()>;

// At most four writes a second: the adapter keeps its settings in flash,
// and a held arrow key repeats faster than that.
inline constexpr std::chrono::milliseconds kAimWriteInterval{250};

constexpr std::size_t DriverOptionOf(std::string_view field) {
  for (std::size_t i = 0; i < kDriverOptions.size(); ++i)
    if (kDriverOptions[i].Field.Name == field) return i;
  throw "no driver option of that field";
}

struct AimTunedValue {
  char Key;            // picks it, in either case
  std::size_t Option;  // its row of the Drivers Options page
};

// In the order the keys line names them.
inline constexpr std::array<AimTunedValue, 7> kAimTunedValues = {{
    {'T', DriverOptionOf("UpEdge")},
    {'B', DriverOptionOf("DownEdge")},
    {'L', DriverOptionOf("LeftEdge")},
    {'R', DriverOptionOf("RightEdge")},
    {'X', DriverOptionOf("XCenter")},
    {'Y', DriverOptionOf("YCenter")},
    {'C', DriverOptionOf("UseCentering")},
}};

enum class AimCheckState {
  Open,
  Kept,         // the new values are in the adapter
  Restored,     // the values from before are in the adapter
  Unplugged,    // the adapter went; nothing more was written
  WriteFailed,  // a write failed; the values from before were sent once more
};

class AimTuning {
 public:
  // before: what the adapter holds as the check starts. writer is kept by
  // reference and must outlive the tuning.
  AimTuning(const GunSettings& before, AimSettingsWriter& writer, AimClock now);

  AimCheckState State() const { return m_state; }
  std::size_t Picked() const { return m_picked; }  // in kAimTunedValues
  // False, with nothing picked, for a key that picks no value.
  bool PickKey(char key);
  // The picked value by delta, kept within its row's limits (a flag is 0 or
  // 1). True when it changed; it is written now, or when its turn comes.
  bool Change(int delta);
  // As the page would show it: a flag as 0 or 1.
  int Value(std::size_t tuned) const;

  const GunSettings& Before() const { return m_before; }
  const GunSettings& Tuned() const { return m_tuned; }
  // The Drivers Options rows of the values this check changed, in the
  // order of kAimTunedValues: what a kept check puts on the page. A value
  // it never changed leaves the page's, an edit not submitted among them.
  std::vector<std::size_t> ChangedOptions() const;
  // Writes the adapter accepted; each one makes the shots before it old.
  std::uint64_t Written() const { return m_written; }

  // How long until a waiting change may be written; nothing when none waits.
  std::optional<std::chrono::milliseconds> WriteDueIn() const;
  // Writes a waiting change whose turn has come.
  void OnTimer();

  // Enter: a waiting change goes now. Kept, or WriteFailed.
  void Keep();
  // Escape: the values from before go back, when anything else was
  // written. Restored, or WriteFailed.
  void Restore();
  // The adapter went: nothing more is written.
  void AdapterGone();

 private:
  void Write(const GunSettings& settings);
  void Fail();

  GunSettings m_before;
  GunSettings m_tuned;
  AimSettingsWriter& m_writer;
  AimClock m_now;
  AimCheckState m_state = AimCheckState::Open;
  std::size_t m_picked = 0;
  std::array<bool, kAimTunedValues.size()> m_changed{};  // in kAimTunedValues
  bool m_waiting = false;                                // a change not written yet
  bool m_sentSomething = false;  // the adapter may hold other values than before
  std::uint64_t m_written = 0;
  std::optional<std::chrono::steady_clock::time_point> m_lastWrite;
};

}  // namespace vantor
