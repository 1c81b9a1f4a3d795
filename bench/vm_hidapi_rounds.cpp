// The peer discovery is timed against, run by vm_discovery_cost in the test
// VM: hidapi (Debian's libhidapi-hidraw) doing what discovery does, one
// round for each line read from standard input. A round lists the devices
// with the adapter's IDs (hid_enumerate), opens each settings collection,
// reads its report 2 once and closes it. It answers each round with one
// line: the microseconds it took and the adapters it read, or "failed".
// Not statically linked: the VM gets it with its shared libraries.
#include <hidapi.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "device/adapter_facts.h"

int main() {
  using Clock = std::chrono::steady_clock;
  if (hid_init() != 0) {
    std::printf("failed\n");
    return 1;
  }
  for (std::string line; std::getline(std::cin, line);) {
    const auto start = Clock::now();
    int read = 0;
    bool failed = false;
    hid_device_info* devices = hid_enumerate(vantor::kAdapterVendorId, vantor::kAdapterProductId);
    for (hid_device_info* d = devices; d; d = d->next) {
      if (d->usage_page != vantor::kSettingsUsagePage) continue;
      hid_device* device = hid_open_path(d->path);
      if (!device) {
        failed = true;
        continue;
      }
      unsigned char report[vantor::kSettingsReportSize] = {vantor::kSettingsReportId};
      if (hid_get_feature_report(device, report, sizeof report) == static_cast<int>(sizeof report))
        ++read;
      else
        failed = true;
      hid_close(device);
    }
    hid_free_enumeration(devices);
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    if (failed)
      std::printf("failed\n");
    else
      std::printf("%.1f %d\n", us, read);
    std::fflush(stdout);
  }
  hid_exit();
  return 0;
}
