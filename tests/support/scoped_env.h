// One environment variable set (or removed, for null) for the life of the
// object, then put back as it was.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace vantor::testing_support {

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    Set(value);
  }
  ~ScopedEnv() { Set(m_old ? m_old->c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  void Set(const char* value) {
#ifdef _WIN32
    ::_putenv_s(m_name, value ? value : "");  // an empty value removes it
#else
    if (value)
      ::setenv(m_name, value, 1);
    else
      ::unsetenv(m_name);
#endif
  }

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

}  // namespace vantor::testing_support
