# libFuzzer targets (clang only): the archive reader and its decompression, and the game's
# own readers fed through the file hook: the table loaders, the floor files, the save
# files, pictures and sounds. scripts/fuzz builds and runs them.
if(VELMORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELMORA_FUZZ needs clang (CXX=clang++)")
  endif()
  set(_fuzz_dir ${CMAKE_CURRENT_LIST_DIR})
  set(_archive_dir ${CMAKE_SOURCE_DIR}/src/archive)
  set(_fuzz_flags -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -g)
  foreach(target fuzz_archive_reader fuzz_archive_decode)
    add_executable(${target} ${_fuzz_dir}/${target}.cpp ${_archive_dir}/archive_reader.cpp
                             ${_archive_dir}/archive_decode.cpp)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -g)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  endforeach()

  # clang has no code page 932 execution character set: the game's sources are compiled
  # from copies whose texts are spelled as octal escapes of the same bytes.
  add_executable(fuzz_cp932_source ${_fuzz_dir}/cp932_source.cpp)
  set(_cp932_dir ${CMAKE_BINARY_DIR}/fuzz-src)
  file(GLOB_RECURSE _game_files CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/archive/*.cpp ${CMAKE_SOURCE_DIR}/src/archive/*.h
    ${CMAKE_SOURCE_DIR}/src/core/*.cpp ${CMAKE_SOURCE_DIR}/src/core/*.h
    ${CMAKE_SOURCE_DIR}/src/world/*.cpp ${CMAKE_SOURCE_DIR}/src/world/*.h
    ${CMAKE_SOURCE_DIR}/src/field/*.cpp ${CMAKE_SOURCE_DIR}/src/field/*.h
    ${CMAKE_SOURCE_DIR}/src/battle/*.cpp ${CMAKE_SOURCE_DIR}/src/battle/*.h
    ${CMAKE_SOURCE_DIR}/src/scenes/*.cpp ${CMAKE_SOURCE_DIR}/src/scenes/*.h)
  set(_cp932_files)
  foreach(f ${_game_files})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${f})
    add_custom_command(OUTPUT ${_cp932_dir}/${rel} COMMAND fuzz_cp932_source ${f} ${_cp932_dir}/${rel}
                       DEPENDS fuzz_cp932_source ${f} VERBATIM)
    list(APPEND _cp932_files ${_cp932_dir}/${rel})
  endforeach()

  # The platform and the game, instrumented for coverage and the sanitizers.
  add_library(fuzz_platform STATIC ${PLATFORM_SOURCES})
  target_include_directories(fuzz_platform PUBLIC ${CMAKE_SOURCE_DIR}/src)
  # Comparisons are not traced in the platform: its loops over the whole screen would
  # cost a call per pixel, and the decoding it wraps happens in libraries anyway.
  target_compile_options(fuzz_platform PRIVATE ${_fuzz_flags} -fno-sanitize-coverage=trace-cmp)
  target_link_libraries(fuzz_platform PUBLIC PkgConfig::SDL2 PkgConfig::PNG PkgConfig::DEFLATE PkgConfig::FREETYPE PkgConfig::MPG123
                        ZLIB::ZLIB Threads::Threads)
  target_compile_definitions(fuzz_platform PRIVATE
    VELMORA_FONT_PATH="/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf")
  add_library(fuzz_game STATIC ${_cp932_files})
  target_include_directories(fuzz_game BEFORE PUBLIC ${_cp932_dir})
  target_compile_options(fuzz_game PRIVATE ${_fuzz_flags})
  target_link_libraries(fuzz_game PUBLIC fuzz_platform)
  target_compile_definitions(fuzz_game PRIVATE VELMORA_ARCHIVE_KEY_SETTING="${VELMORA_ARCHIVE_KEY}")
  add_library(fuzz_support STATIC ${_fuzz_dir}/fuzz_support.cpp)
  target_include_directories(fuzz_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_options(fuzz_support PRIVATE ${_fuzz_flags})
  target_link_libraries(fuzz_support PUBLIC fuzz_game)

  # One harness per kind of file; the floor and save harnesses are built once per file.
  function(_velmora_game_fuzzer name source)
    add_executable(${name} ${_fuzz_dir}/${source})
    target_compile_options(${name} PRIVATE ${_fuzz_flags})
    target_compile_definitions(${name} PRIVATE ${ARGN})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE fuzz_support)
  endfunction()
  _velmora_game_fuzzer(fuzz_csv_tables fuzz_csv_tables.cpp)
  foreach(kind Pos Col Ene)
    string(TOLOWER ${kind} lower)
    _velmora_game_fuzzer(fuzz_floor_${lower} fuzz_floor_file.cpp FLOOR_FILE="${kind}")
  endforeach()
  set(_save_number 0)
  foreach(kind buttons common trophies slot)
    _velmora_game_fuzzer(fuzz_save_${kind} fuzz_save_file.cpp SAVE_FILE=${_save_number})
    math(EXPR _save_number "${_save_number} + 1")
  endforeach()
  # A slot loaded and played: the camp menu, shops and a battle under scripted keys.
  _velmora_game_fuzzer(fuzz_save_play fuzz_save_play.cpp)
  _velmora_game_fuzzer(fuzz_png fuzz_png.cpp)
  _velmora_game_fuzzer(fuzz_mp3 fuzz_mp3.cpp)

  add_executable(fuzz_seeds ${_fuzz_dir}/fuzz_seeds.cpp)
  target_link_libraries(fuzz_seeds PRIVATE kwbwriter demodata_lib)
  # The seeds cover the floors the game knows, read from the game's own header.
  target_include_directories(fuzz_seeds PRIVATE ${CMAKE_SOURCE_DIR}/src)
endif()
