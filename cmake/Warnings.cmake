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
endif()
