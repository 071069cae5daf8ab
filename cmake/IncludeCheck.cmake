if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.25)
endif()

# Quoted includes must name a layer the library may use and never climb with "..": a
# relative path would reach a higher layer's header past the include-path check.
function(quillrun_check_includes library allowed)
  foreach(file ${ARGN})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" path "${line}")
      string(REGEX MATCH "^[^/]*" first "${path}")
      if(path MATCHES "(^|/)\\.\\.?(/|$)" OR NOT first IN_LIST allowed)
        string(REPLACE ";" ", " layers "${allowed}")
        message(FATAL_ERROR "${file}: #include \"${path}\": library ${library} includes only from ${layers}, "
                            "by a path from the layer's folder without \".\" or \"..\"")
      endif()
    endforeach()
  endforeach()
endfunction()

# Run as a script (the include check's own test): -DLIBRARY=... -DALLOWED=a,b -DFILES=...
if(CMAKE_SCRIPT_MODE_FILE AND DEFINED LIBRARY)
  string(REPLACE "," ";" allowed "${ALLOWED}")
  quillrun_check_includes(${LIBRARY} "${allowed}" ${FILES})
endif()
