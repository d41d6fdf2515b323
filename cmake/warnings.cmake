# Strict warnings for the project's own targets; third-party code is not affected.
# The project's presets make them errors; a plain build (a packager's, another
# compiler's) only shows them.
option(NORMAPROFIL_WERROR "Treat the project's warnings as errors" OFF)

function(normaprofil_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${NORMAPROFIL_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE
      -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
      -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual $<$<BOOL:${NORMAPROFIL_WERROR}>:-Werror>)
  endif()
endfunction()
