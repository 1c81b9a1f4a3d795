// The program in front where the system does not tell it (Wayland): an
// assigned program while it runs, from the process list once a second.
#pragma once

#include "front/front_source.h"
#include "front/running_programs_front.h"

namespace vantor {

inline constexpr std::string_view kWhileTheProgramRuns = "while the program runs";

class ProcessListFront final : public FrontSource {
 public:
  bool Start(FrontHandler& handler, std::string& reason) override;
  void Watch(const std::vector<std::string>& programs) override;
  std::chrono::milliseconds Interval() const override { return std::chrono::seconds(1); }
  bool Dispatch(int fd) override;
  std::string_view Rule() const override { return kWhileTheProgramRuns; }

 private:
  FrontHandler* m_handler = nullptr;
  RunningProgramsFront m_front;
};

}  // namespace vantor
