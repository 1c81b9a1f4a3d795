// At most one panel per user and session: on Linux per user and display, on
// Windows per logon session. Another user's panel, or a program of another
// user, never keeps a user's panel from starting. The name is held for as
// long as the lock object lives and is freed by the system when the holder
// dies, so a crashed panel never blocks the next start. A later start does
// not end unheard: it asks the holder to bring its panel to the front,
// which may be hidden in a notification area the user cannot find.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vantor {

inline constexpr std::string_view kInstanceName = "vantor_control_panel_mutex_event";

class InstanceLock {
 public:
  virtual ~InstanceLock() = default;

  // From now on onAsked runs each time a later start asks for the panel
  // (AskInstanceHolder), on a thread of the lock's own; asks that came
  // before are answered at once. It runs no more once the lock is gone.
  // A second call changes nothing.
  virtual void ListenForAsks(std::function<void()> onAsked) = 0;
};

// The lock, or null: with problem left empty when another panel of this
// user and session holds the name; with the reason in problem (a few words,
// no final ".") when the lock cannot be had for another reason, for the
// caller to say.
std::unique_ptr<InstanceLock> AcquireInstanceLock(std::string_view name = kInstanceName,
                                                  std::string* problem = nullptr);

// Asks the holder of the name to bring its panel to the front; false when
// no holder could be asked. Never waits for the holder.
bool AskInstanceHolder(std::string_view name = kInstanceName);

}  // namespace vantor
