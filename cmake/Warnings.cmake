# The warnings every library, program and test is built with, as one
# interface target that each of them links (the top CMakeLists.txt links it
# to every target made below it). A target that needs an exception links an
# interface target of its own after this one: of two opposite options the
# later wins.
add_library(vantor_warnings INTERFACE)
target_compile_options(vantor_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  # Every narrowing or sign change is written out.
  -Wconversion -Wsign-conversion)
if(VANTOR_WERROR)
  target_compile_options(vantor_warnings INTERFACE -Werror)
  # GCC 12 at -O2 takes "text" + std::string(...) for a copy onto itself
  # (its bug 105651, in the standard library's operator+): the warning
  # stays, but names no fault of ours, so it does not stop the build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(vantor_warnings INTERFACE -Wno-error=restrict)
  endif()
endif()
