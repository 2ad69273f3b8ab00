# Shared settings of the project's own targets.
function(veltrane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# Sources of one library: every .cpp/.h below DIR except the given files.
function(veltrane_collect_sources out dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc ${dir}/*.ui)
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

# Ninja's automoc step only knows the headers it saw last time, so a header
# added later would never be mocced in an existing build folder. When the
# target's source list changes, dropping the step's stamp makes it run again.
function(veltrane_autogen_follows_sources target)
  get_target_property(_src ${target} SOURCES)
  list(SORT _src)
  string(REPLACE ";" "\n" _text "${_src}")
  set(_list ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(_old "")
  if(EXISTS ${_list})
    file(READ ${_list} _old)
  endif()
  if(NOT _old STREQUAL "${_text}\n")
    file(WRITE ${_list} "${_text}\n")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp
                ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}_autogen.dir/ParseCache.txt)
  endif()
endfunction()
