// A notice: one sentence the program tells its user, and its kind. A problem
// is something that did not happen as the user asked or expects (an adapter
// that cannot be read, settings not kept); information is what happened as
// asked (settings read back, a profile switched in). The panel shows problems
// in red and information in the window's text colour; vantorctl prints both.
#pragma once

#include <string>

namespace vantor {

enum class NoticeKind { Problem, Information };

struct Notice {
  std::string Text;
  NoticeKind Kind = NoticeKind::Problem;
  // The adapter the sentence is about, by its name in the list; empty for
  // none. A later notice of the same kind about it replaces this one.
  std::string Adapter;
  // The sentence already says that Adapter has edits not submitted, so
  // that the panel does not say so a second time.
  bool NamesEdits = false;

  bool operator==(const Notice&) const = default;
};

inline Notice Problem(std::string text) {
  return {std::move(text), NoticeKind::Problem, {}, false};
}
inline Notice Information(std::string text) {
  return {std::move(text), NoticeKind::Information, {}, false};
}

}  // namespace vantor
