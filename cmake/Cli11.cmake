# CLI11, the header-only command-line parser of Debian's libcli11-dev, as one
# INTERFACE target: vantor_cli11. Its headers sit in /usr/include/CLI; a
# cross-build must not see that folder's neighbours, so the target offers a
# folder of the build tree that holds nothing but a link to CLI/.
find_path(VANTOR_CLI11_INCLUDE_DIR CLI/CLI.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
if(NOT VANTOR_CLI11_INCLUDE_DIR)
  message(FATAL_ERROR "CLI/CLI.hpp was not found: install libcli11-dev (scripts/install-deps)")
endif()
set(VANTOR_CLI11_ONLY_DIR ${PROJECT_BINARY_DIR}/cli11-only)
file(MAKE_DIRECTORY ${VANTOR_CLI11_ONLY_DIR})
file(CREATE_LINK ${VANTOR_CLI11_INCLUDE_DIR}/CLI ${VANTOR_CLI11_ONLY_DIR}/CLI SYMBOLIC)
add_library(vantor_cli11 INTERFACE)
# Compiled in our files under our warnings: as a system folder's, its own
# lines warn not.
target_include_directories(vantor_cli11 SYSTEM INTERFACE ${VANTOR_CLI11_ONLY_DIR})
