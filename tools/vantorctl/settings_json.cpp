/*
 * Builds the JSON text for one adapter or for the whole list. Every adapter object comes from
 * AdapterObject, and ordered_json keeps the keys in the order they are set. List entries are
 * numbered from 1 in their order in the span.
 */
#include "tools/vantorctl/settings_json.h"

#include <nlohmann/json.hpp>

#include "device/listed_adapters.h"
#include "device/settings_fields.h"

namespace vantor::cli {
namespace {

// Keys in the order they are written: the settings as the table lists them.
using Json = nlohmann::ordered_json;
constexpr int kIndent = 2;

// A node's name that is no UTF-8 cannot stop the document.
std::string Dump(const Json& json) {
  // Passing false for ensure_ascii writes non-ASCII text as UTF-8 rather than as escapes.
  return json.dump(kIndent, ' ', false, Json::error_handler_t::replace);
}

Json AdapterObject(std::size_t number, const GunDevice& adapter, bool simulated) {
  Json settings = Json::object();
  // Each field's Name is the key and its Get reads the value from the settings.
  for (const SettingsField& field : kSettingsFields)
    settings[std::string(field.Name)] = field.Get(adapter.Settings);
  Json object = Json::object();
  object["number"] = number;
  object["name"] = AdapterDisplayName(number);
  object["node"] = adapter.DevicePath;
  // An empty port path, meaning it is unknown, becomes null.
  object["port_path"] = adapter.PortPath.empty() ? Json(nullptr) : Json(adapter.PortPath);
  object["simulated"] = simulated;
  object["settings"] = std::move(settings);
  return object;
}

}  // namespace

std::string AdapterListJson(std::span<GunDevice* const> adapters, bool simulated) {
  Json list = Json::array();
  for (std::size_t i = 0; i < adapters.size(); ++i)
    list.push_back(AdapterObject(i + 1, *adapters[i], simulated));
  Json document = Json::object();
  document["adapters"] = std::move(list);
  return Dump(document);
}

std::string AdapterJson(std::size_t number, const GunDevice& adapter, bool simulated) {
  return Dump(AdapterObject(number, adapter, simulated));
}

}  // namespace vantor::cli
