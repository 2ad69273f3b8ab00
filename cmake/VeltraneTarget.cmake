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
