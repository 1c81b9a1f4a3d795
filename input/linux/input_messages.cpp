/*
 * Builds the input path's failure sentences by joining fixed phrases with the node path and a
 * reason. Open failures render errno as its strerror text and a full stop, then add whatever
 * remedy OpenRemedy knows for that node kind and error. The other messages take a given reason or
 * fixed text.
 */
#include "input/linux/input_messages.h"

#include <cstring>

#include "device/linux/node_remedy.h"

namespace vantor {
namespace {

constexpr std::string_view kKeyPressesOff = "Key presses are off: ";
constexpr std::string_view kCannotBeOpened = " cannot be opened: ";
constexpr std::string_view kCannotMakeKeyboard = " cannot make a keyboard: ";
constexpr std::string_view kButtonsOfAdapter = "The buttons of the adapter at ";
constexpr std::string_view kCannotBeRead = " cannot be read: ";
constexpr std::string_view kNoMouse = "it has no mouse collection.";

// Joins the parts in order with no separators, so each phrase constant carries its own spaces and
// colons.
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

// "<reason>." and the remedy for it, when one is known.
std::string ReasonAndRemedy(NodeKind node, int error) {
  std::string text = std::string(std::strerror(error)) + ".";
  const std::string_view remedy = OpenRemedy(node, error);
  // An empty remedy adds nothing, so the sentence ends at the reason's full stop with no trailing
  // space.
  if (!remedy.empty()) text.append(" ").append(remedy);
  return text;
}

}  // namespace

std::string KeyboardCannotOpenMessage(std::string_view node, int error) {
  return Join(
      {kKeyPressesOff, node, kCannotBeOpened, ReasonAndRemedy(NodeKind::KeyboardMaker, error)});
}

std::string KeyboardCannotCreateMessage(std::string_view node, std::string_view reason) {
  return Join({kKeyPressesOff, node, kCannotMakeKeyboard, reason, "."});
}

std::string ButtonsCannotOpenMessage(std::string_view adapterPath, std::string_view node,
                                     int error) {
  return Join({kButtonsOfAdapter, adapterPath, kCannotBeRead, node, kCannotBeOpened,
               ReasonAndRemedy(NodeKind::AdapterButtons, error)});
}

std::string ButtonsNoMouseMessage(std::string_view adapterPath) {
  return Join({kButtonsOfAdapter, adapterPath, kCannotBeRead, kNoMouse});
}

}  // namespace vantor
