# add_subdirectory for every listed folder; a folder without a CMakeLists.txt is a mistake in the
# list, not something to skip.
function(dz_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(NOT EXISTS "${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      message(FATAL_ERROR "dz_add_subdirectories: ${dir} has no CMakeLists.txt")
    endif()
    add_subdirectory("${PROJECT_SOURCE_DIR}/${dir}" "${PROJECT_BINARY_DIR}/${dir}")
  endforeach()
endfunction()

# dz_export_headers(TARGET VISIBILITY [HEADERS files...])
# Makes the headers of the calling folder (all its *.h, or the ones listed) includable as
# "FOLDER/NAME.h" by TARGET and, for PUBLIC or INTERFACE, by what links it, and nothing else of
# src/: each library gets an include root of its own holding links to its headers only.
function(dz_export_headers target visibility)
  cmake_parse_arguments(E "" "" "HEADERS" ${ARGN})
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
  if(E_HEADERS)
    set(headers ${E_HEADERS})
  else()
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "*.h")
  endif()
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}/${folder}")
  foreach(header IN LISTS headers)
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${header}" "${root}/${folder}/${header}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${visibility} "${root}")
endfunction()

# dz_add_test(NAME [GENERATED_ASSETS] SOURCES files... LIBS libs... [ENV vars...])
# One GoogleTest executable, registered with CTest test by test. GENERATED_ASSETS: it reads the
# generated asset tree, so it is built after it, and left out of builds that have no generator.
function(dz_add_test name)
  cmake_parse_arguments(T "GENERATED_ASSETS" "" "SOURCES;LIBS;ENV" ${ARGN})
  if(T_GENERATED_ASSETS AND NOT TARGET assets)
    message(STATUS "${name} left out: it needs the generated assets (DZ_DESKTOP=ON)")
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  if(T_GENERATED_ASSETS)
    add_dependencies(${name} assets)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    DZ_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    DZ_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    DZ_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${T_ENV}")
endfunction()

# dz_add_fuzzer(NAME SOURCES files... LIBS libs... SEEDS dir [RUNS n | SECONDS s] [DICT file])
# CTest runs it for RUNS inputs (20000 by default) or for SECONDS seconds, on a copy of the seed
# folder in the build tree: the fuzzer adds the inputs it finds to its corpus, and the seeds in the
# source tree stay as written. NAME.fuzz beside the program names the seeds and the dictionary for
# bench/fuzz.sh.
function(dz_add_fuzzer name)
  cmake_parse_arguments(F "" "SEEDS;RUNS;SECONDS;DICT" "SOURCES;LIBS" ${ARGN})
  if(NOT IS_DIRECTORY "${F_SEEDS}")
    message(FATAL_ERROR "dz_add_fuzzer(${name}): SEEDS must name the folder of its seeds")
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(corpus "${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus")
  file(COPY "${F_SEEDS}/" DESTINATION "${corpus}")
  file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/${name}.fuzz" "seeds=${F_SEEDS}\ndict=${F_DICT}\n")
  if(F_SECONDS)
    set(bound -max_total_time=${F_SECONDS})
  elseif(F_RUNS)
    set(bound -runs=${F_RUNS})
  else()
    set(bound -runs=20000)
  endif()
  if(F_DICT)
    list(APPEND bound -dict=${F_DICT})
  endif()
  add_test(NAME ${name}
           COMMAND ${name} ${bound} -max_len=65536 -rss_limit_mb=1024 -timeout=10 ${corpus})
endfunction()
