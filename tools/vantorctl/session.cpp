/*
 * Session builds the bus once, simulated when the options ask for it, along with the device table
 * and the restore record. It runs discovery and takes the list of adapters once, at construction.
 * RequireAdapters reports the simulation's state notice and every discovery problem before saying
 * whether any adapter was found. AdapterByName resolves the user's text against that fixed list.
 */
#include <ostream>

#include "device/listed_adapters.h"
#include "device/simulated_hid_bus.h"
#include "tools/vantorctl/backends.h"
#include "tools/vantorctl/cli.h"

namespace vantor::cli {
namespace {

// simulated is written only for a simulated bus and is left as it was otherwise.
std::unique_ptr<HidBus> BusFor(const GlobalOptions& options, SimulatedHidBus*& simulated) {
  if (!options.Simulate) return MakeBus();
  auto bus = std::make_unique<SimulatedHidBus>(*options.Simulate, options.StateFile);
  simulated = bus.get();
  return bus;
}

}  // namespace

Session::Session(const GlobalOptions& options)
    : m_bus(BusFor(options, m_simulatedBus)),
      m_table(*m_bus),
      m_simulated(options.Simulate.has_value()),
      m_record(MakeRestoreRecord(options)) {
  // A failed discovery leaves no table, which lists no adapter; the reason,
  // where there is one the user can act on, is among the problems.
  DiscoverDevices(*m_bus, *m_table, &m_problems);
  // The list is taken once; adapters that appear later are not in it.
  m_adapters = ListedAdapters(*m_table);
}

bool Session::RequireAdapters(std::ostream& err) const {
  if (m_simulatedBus && !m_simulatedBus->StateNotice().empty())
    err << m_simulatedBus->StateNotice() << '\n';
  // Problems are printed even when adapters were found.
  for (const DeviceProblem& problem : m_problems) err << DescribeProblem(problem) << '\n';
  if (!m_adapters.empty()) return true;
  err << "No Vantor adapter was found.\n";
  return false;
}

GunDevice* Session::AdapterByName(const std::string& text, std::ostream& err) {
  const std::optional<std::size_t> found = FindListedAdapter(m_adapters, text);
  if (!found) {
    // For example, with one adapter listed this reads "1 adapter is listed."
    err << "There is no adapter " << text << "; " << m_adapters.size()
        << (m_adapters.size() == 1 ? " adapter is" : " adapters are") << " listed.\n";
    return nullptr;
  }
  return m_adapters[*found];
}

}  // namespace vantor::cli
