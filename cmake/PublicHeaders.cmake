# qh_public_headers(<target> <header>...)
#
# Callers of a library see only the headers named here. They are linked into
# <build>/include/<target>/ (copied where the file system has no symbolic
# links), which becomes the library's public include folder; the library's
# own source folder, with its internal headers, is an include folder of the
# library alone. A caller that includes an internal header gets "no such file".
function(qh_public_headers target)
  set(dir ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${dir})
  # Headers that stopped being public leave the folder.
  file(GLOB present RELATIVE ${dir} ${dir}/*)
  foreach(f ${present})
    if(NOT f IN_LIST ARGN)
      file(REMOVE ${dir}/${f})
    endif()
  endforeach()
  foreach(h ${ARGN})
    set(src ${CMAKE_CURRENT_SOURCE_DIR}/${h})
    if(NOT EXISTS ${src})
      message(FATAL_ERROR "qh_public_headers(${target}): ${h} does not exist")
    endif()
    if(NOT IS_SYMLINK ${dir}/${h})
      file(REMOVE ${dir}/${h})
      file(CREATE_LINK ${src} ${dir}/${h} RESULT linked SYMBOLIC)
      if(NOT linked EQUAL 0)
        # A copy follows edits only through a new configure run.
        configure_file(${src} ${dir}/${h} COPYONLY)
      endif()
    endif()
  endforeach()
  target_include_directories(${target}
    PUBLIC $<BUILD_INTERFACE:${dir}>
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()
