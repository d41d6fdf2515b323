# Boost.Geometry and toml++, both header-only, as interface targets. A cross
# build reaches the host's copies through a folder of its own that holds
# only a link to each (made here, in the build folder), so that no other host
# header stands in the cross compiler's way. Both are system headers: the
# project's warnings do not apply to them.
function(normaprofil_header_library target header)
  find_path(${target}_DIR ${header} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  string(REGEX MATCH "^[^/]+" top ${header})
  add_library(${target} INTERFACE)
  if(CMAKE_CROSSCOMPILING)
    set(folder ${CMAKE_BINARY_DIR}/header-libraries/${target})
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${${target}_DIR}/${top} ${folder}/${top} SYMBOLIC)
    target_include_directories(${target} SYSTEM INTERFACE ${folder})
  else()
    target_include_directories(${target} SYSTEM INTERFACE ${${target}_DIR})
  endif()
endfunction()

normaprofil_header_library(normaprofil_boost_geometry boost/geometry.hpp)
normaprofil_header_library(normaprofil_tomlplusplus toml++/toml.h)
