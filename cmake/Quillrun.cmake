# One static library per top-level folder, built from every source under it.
function(quillrun_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# Types register themselves from static initialisers, so programs link the
# game libraries whole; otherwise the linker drops unreferenced registrations.
function(quillrun_link_whole target)
  set(archives "")
  foreach(lib ${ARGN})
    list(APPEND archives "$<TARGET_FILE:${lib}>")
  endforeach()
  target_link_libraries(${target} PRIVATE ${ARGN})
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${archives} "LINKER:--no-whole-archive")
endfunction()

set(QUILLRUN_GAME_LIBS engine foundation services ui economy run CACHE INTERNAL "")
