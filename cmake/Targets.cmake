# The library looks for its run-time modules beside itself, so they are all built into one folder.
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

# The public headers.
add_library(kcv_headers INTERFACE)
target_include_directories(kcv_headers INTERFACE ${PROJECT_SOURCE_DIR}/include)

# kcv_add_layer(<name> SOURCES <file>... USES <target>...)
#
# A folder of src/: its code becomes part of libkcv.so, and its tests link it as the static library kcv_<name>.
function(kcv_add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "SOURCES;USES")
  add_library(kcv_${name} STATIC ${layer_SOURCES})
  target_include_directories(kcv_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(kcv_${name} PUBLIC ${layer_USES})
  target_sources(kcv PRIVATE $<TARGET_OBJECTS:kcv_${name}>)
  target_link_libraries(kcv PRIVATE kcv_${name})
endfunction()

# kcv_add_module(<target> <file name> <source>...)
#
# A module that the library loads at run time from "<file name>.dll".
function(kcv_add_module target file_name)
  add_library(${target} MODULE ${ARGN})
  target_link_libraries(${target} PRIVATE kcv_headers)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${file_name} PREFIX "" SUFFIX ".dll")
endfunction()

# kcv_place_modules_beside(<program>)
#
# A program that links the layers themselves looks for the run-time modules in its own folder.
function(kcv_place_modules_beside program)
  get_directory_property(modules DIRECTORY ${PROJECT_SOURCE_DIR}/modules BUILDSYSTEM_TARGETS)
  foreach(module IN LISTS modules)
    add_dependencies(${program} ${module})
    add_custom_command(TARGET ${program} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:${module}> $<TARGET_FILE_NAME:${module}>)
  endforeach()
endfunction()
