# Copies files into an assembled folder (a bundle) at build time: each name, relative to
# from_dir, is copied to the same name under to_dir whenever its source changes. The outputs are
# appended to the list named by out_var in the caller's scope, for a target to depend on.
function(gameclient_copy_files out_var from_dir to_dir)
  set(outputs ${${out_var}})
  foreach(file ${ARGN})
    add_custom_command(OUTPUT ${to_dir}/${file}
                       COMMAND ${CMAKE_COMMAND} -E copy ${from_dir}/${file} ${to_dir}/${file}
                       DEPENDS ${from_dir}/${file})
    list(APPEND outputs ${to_dir}/${file})
  endforeach()
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()
