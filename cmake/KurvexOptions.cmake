# Compiler and linker settings shared by every target of the project.
add_library(kurvex_core_deps INTERFACE)
target_link_libraries(kurvex_core_deps INTERFACE user32 gdi32 kernel32 comdlg32 winmm ole32 oleaut32 uuid ws2_32 comctl32 winspool)

function(kurvex_options target)
  target_compile_options(${target} PRIVATE
    -msse2 -mfpmath=sse -Wall -Wextra
    $<$<COMPILE_LANGUAGE:CXX>:-fno-strict-aliasing>)
  target_compile_definitions(${target} PRIVATE __USE_MINGW_ANSI_STDIO=1 WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
  get_target_property(kind ${target} TYPE)
  if(NOT kind STREQUAL "OBJECT_LIBRARY")
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endfunction()
