/*
 * Holds a copy of the settings being tuned in the aim check and writes it to the adapter while the
 * check is Open, at most once per kAimWriteInterval. Change edits the picked value and asks for a
 * write, and OnTimer sends a pending one once due. Keep, Restore, AdapterGone and a failed write
 * each leave the Open state. After that, nothing is written.
 */
#include "pages/aim_tuning.h"

#include <cctype>

namespace vantor {
AimTuning::AimTuning(const GunSettings& before, AimSettingsWriter& writer, AimClock now)
    : m_before(before), m_tuned(before), m_writer(writer), m_now(std::move(now)) {}

bool AimTuning::PickKey(char key) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
  for (std::size_t i = 0; i < kAimTunedValues.size(); ++i) {
    if (kAimTunedValues[i].Key != upper) continue;
    m_picked = i;
    return true;
  }
  return false;
}

int AimTuning::Value(std::size_t tuned) const {
  const DriverOption& option = kDriverOptions[kAimTunedValues[tuned].Option];
  const unsigned stored = option.Field.Get(m_tuned);
  // A check box reads 0 or 1 whatever nonzero value is stored.
  return option.Kind == OptionKind::CheckBox ? stored != 0 : static_cast<int>(stored);
}

bool AimTuning::Change(int delta) {
  if (m_state != AimCheckState::Open) return false;
  const DriverOption& option = kDriverOptions[kAimTunedValues[m_picked].Option];
  const int old = Value(m_picked);
  // A stored value beyond the limits comes back within them at once.
  const int changed = ClampToLimits(static_cast<long long>(old) + delta, option.Limits());
  // A clamped result equal to the read value still rewrites a stored value that reads differently,
  // such as a check box holding 2.
  if (changed == old && option.Field.Get(m_tuned) == static_cast<unsigned>(old)) return false;
  option.Field.Set(m_tuned, static_cast<unsigned>(changed));
  m_changed[m_picked] = true;
  m_waiting = true;
  // Writes at once when the last write is at least kAimWriteInterval ago; otherwise m_waiting
  // keeps it for a later OnTimer.
  OnTimer();
  return true;
}

std::vector<std::size_t> AimTuning::ChangedOptions() const {
  std::vector<std::size_t> options;
  for (std::size_t i = 0; i < kAimTunedValues.size(); ++i)
    if (m_changed[i]) options.push_back(kAimTunedValues[i].Option);
  return options;
}

std::optional<std::chrono::milliseconds> AimTuning::WriteDueIn() const {
  if (!m_waiting || m_state != AimCheckState::Open) return std::nullopt;
  if (!m_lastWrite) return std::chrono::milliseconds(0);
  const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(m_now() - *m_lastWrite);
  if (since >= kAimWriteInterval) return std::chrono::milliseconds(0);
  return kAimWriteInterval - since;
}

void AimTuning::OnTimer() {
  const auto due = WriteDueIn();
  if (due && due->count() == 0) Write(m_tuned);
}

void AimTuning::Keep() {
  if (m_state != AimCheckState::Open) return;
  if (m_waiting) Write(m_tuned);
  // A failed Write has set WriteFailed, and that state is kept.
  if (m_state == AimCheckState::Open) m_state = AimCheckState::Kept;
}

void AimTuning::Restore() {
  if (m_state != AimCheckState::Open) return;
  m_waiting = false;
  // Nothing was sent, so the adapter still holds the settings from before.
  if (m_sentSomething) Write(m_before);
  if (m_state == AimCheckState::Open) m_state = AimCheckState::Restored;
}

void AimTuning::AdapterGone() {
  if (m_state != AimCheckState::Open) return;
  m_waiting = false;
  m_state = AimCheckState::Unplugged;
}

void AimTuning::Write(const GunSettings& settings) {
  m_sentSomething = true;
  m_lastWrite = m_now();
  if (!m_writer.WriteSettings(settings)) {
    Fail();
    return;
  }
  if (&settings == &m_tuned) m_waiting = false;
  ++m_written;
}

// The adapter may hold values of the check: it is given the ones from
// before once more, whatever it answers.
void AimTuning::Fail() {
  m_waiting = false;
  m_state = AimCheckState::WriteFailed;
  m_writer.WriteSettings(m_before);
}

}  // namespace vantor
