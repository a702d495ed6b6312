# The real window backend: unit tests on SDL's dummy video driver, and the game in a
# real window under Xvfb with the dummy audio driver.
file(GLOB window_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/test_*.cpp)
add_executable(test_window ${window_test_sources} ${CMAKE_CURRENT_LIST_DIR}/../support/test_main.cpp)
# Like the platform, these tests hold no game texts (and <chrono> needs the plain charset).
target_compile_options(test_window PRIVATE ${VELMORA_WARNINGS})
target_link_libraries(test_window PRIVATE game GTest::gtest)
gtest_discover_tests(test_window DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-saves")

find_program(XVFB_RUN xvfb-run)
find_package(X11 QUIET)
if(XVFB_RUN AND X11_FOUND)
  add_executable(x11_probe ${CMAKE_CURRENT_LIST_DIR}/x11_probe.cpp)
  target_compile_options(x11_probe PRIVATE ${VELMORA_WARNINGS})
  target_link_libraries(x11_probe PRIVATE platform X11::X11)
  add_test(NAME window_smoke
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1080x24"
                   sh ${CMAKE_CURRENT_LIST_DIR}/smoke.sh $<TARGET_FILE:velmora> $<TARGET_FILE:x11_probe>
                   ${CMAKE_BINARY_DIR}/window_smoke)
  # Under the sanitizers the system's GL and D-Bus libraries leak a few bytes at exit that
  # are not ours to mend; the unit tests keep leak checking for the game's own code.
  # The start-up question in the same environment: it must appear, and answer.
  add_test(NAME window_question
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1080x24"
                   sh ${CMAKE_CURRENT_LIST_DIR}/smoke.sh $<TARGET_FILE:velmora> $<TARGET_FILE:x11_probe>
                   ${CMAKE_BINARY_DIR}/window_question question)
  # Without its data the game says so in a box over its window, and ends with a failure.
  add_test(NAME window_no_data
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1080x24"
                   sh ${CMAKE_CURRENT_LIST_DIR}/smoke.sh $<TARGET_FILE:velmora> $<TARGET_FILE:x11_probe>
                   ${CMAKE_BINARY_DIR}/window_no_data nodata)
  # The sound library on a machine with no sound card (as under Xvfb here): its lines go to
  # Log.txt, not to the terminal. With a sound card it has nothing to say.
  add_test(NAME window_alsa
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1080x24"
                   sh ${CMAKE_CURRENT_LIST_DIR}/smoke.sh $<TARGET_FILE:velmora> $<TARGET_FILE:x11_probe>
                   ${CMAKE_BINARY_DIR}/window_alsa)
  set_tests_properties(window_alsa PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=alsa;ASAN_OPTIONS=detect_leaks=0" TIMEOUT 450)
  # The probe waits up to 150 s for each window, as a loaded machine under the sanitizers
  # may need; the test's own limit leaves room for that and for the game's end.
  set_tests_properties(window_smoke window_question window_no_data PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0" TIMEOUT 450)
endif()
