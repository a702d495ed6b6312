# libFuzzer targets for the archive reader and its decompression (clang only).
# They link only the archive code they exercise. scripts/fuzz builds and runs them.
if(VELMORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELMORA_FUZZ needs clang (CXX=clang++)")
  endif()
  set(_fuzz_dir ${CMAKE_CURRENT_LIST_DIR})
  set(_archive_dir ${CMAKE_SOURCE_DIR}/src/archive)
  foreach(target fuzz_archive_reader fuzz_archive_decode)
    add_executable(${target} ${_fuzz_dir}/${target}.cpp ${_archive_dir}/archive_reader.cpp
                             ${_archive_dir}/archive_decode.cpp)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -g)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  endforeach()
  add_executable(fuzz_seeds ${_fuzz_dir}/fuzz_seeds.cpp)
  target_link_libraries(fuzz_seeds PRIVATE kwbwriter)
endif()
