# nlohmann/json, the header-only JSON library of Debian's nlohmann-json3-dev,
# as one INTERFACE target: vantor_json. Its headers include each other from
# the folder above nlohmann/, which is the build machine's /usr/include; a
# cross-build must not see that folder's other headers, so the target offers
# a folder of the build tree that holds nothing but a link to nlohmann/.
find_path(VANTOR_JSON_INCLUDE_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
if(NOT VANTOR_JSON_INCLUDE_DIR)
  message(FATAL_ERROR "nlohmann/json.hpp was not found: install nlohmann-json3-dev "
                      "(scripts/install-deps)")
endif()
set(VANTOR_JSON_ONLY_DIR ${PROJECT_BINARY_DIR}/json-only)
file(MAKE_DIRECTORY ${VANTOR_JSON_ONLY_DIR})
file(CREATE_LINK ${VANTOR_JSON_INCLUDE_DIR}/nlohmann ${VANTOR_JSON_ONLY_DIR}/nlohmann SYMBOLIC)
add_library(vantor_json INTERFACE)
# Its templates are compiled in our files, under our warnings: as a system
# folder's, its own lines warn not.
target_include_directories(vantor_json SYSTEM INTERFACE ${VANTOR_JSON_ONLY_DIR})
