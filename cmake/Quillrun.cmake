include(${CMAKE_CURRENT_LIST_DIR}/IncludeCheck.cmake)

# One static library per top-level folder, built from every source under it.
function(quillrun_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  quillrun_check_includes(${name} "${name};${ARG_DEPS}" ${sources} ${headers})
  add_library(${name} STATIC ${sources})
  # A library sees only its own folder and those of the libraries it links (through
  # a link to the folder in the build tree), so an include from a higher layer fails
  # to compile instead of hiding a link cycle.
  set(root ${PROJECT_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  # Every object of the library linked against only its declared libraries: a call
  # into an undeclared (higher) library is an undefined symbol here.
  add_executable(${name}_link_check ${PROJECT_SOURCE_DIR}/cmake/link_check.cpp)
  quillrun_link_whole(${name}_link_check ${name})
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

set(QUILLRUN_GAME_LIBS engine foundation services ui economy progression social run samples CACHE INTERNAL "")
