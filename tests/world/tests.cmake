# The golden frames once more with every frame drawn in bands on eight threads: they
# must come out the same as drawn by one.
if(TARGET test_world)
  add_test(NAME golden_frames_drawn_in_bands
           COMMAND test_world --gtest_filter=PictureTest.*:AttackEffectsTest.OneShowOfEachFamilyMatchesItsGoldenFrame)
  set_tests_properties(golden_frames_drawn_in_bands PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;VELMORA_DRAW_THREADS=8;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-saves")
endif()
