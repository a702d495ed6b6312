# The playthrough runs as stages, each starting from the save recorded for the end of the
# one before it (tests/references/playthrough-saves/), so they run side by side and a
# failing stage hides none after it. gtest_discover_tests leaves them out (they are
# disabled there, and not listed): a stage runs only as its own entry here.
if(TARGET test_e2e)
  set(_playthrough_stages
      Stage1_ANewGameToTheSecondFloor
      Stage2_TheThirdAndFourthFloors
      Stage3_TheFifthToTheSeventhFloor
      Stage4_TheEighthAndNinthFloors
      Stage5_TheTenthFloorToTheArena
      Stage6_TheArenaTheLastBossAndTheEnding
      Stage7_TheClearSaveIntoTheHiddenDungeon
      Stage8_TheHiddenDungeonToItsEnd)
  foreach(stage ${_playthrough_stages})
    add_test(NAME playthrough_${stage}
             COMMAND test_e2e --gtest_also_run_disabled_tests --gtest_filter=Playthrough.DISABLED_${stage})
    # A stage that skips (a build without the demo data) shows as skipped, not passed; one
    # whose name matches no test fails (see the test programs' main).
    set_tests_properties(playthrough_${stage} PROPERTIES
      ENVIRONMENT "SDL_AUDIODRIVER=dummy"
      SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
      TIMEOUT 900)
  endforeach()
endif()

# scripts/record-references records only what scripts/reference-changes showed for this
# build, against the same base and sources.
find_program(VELMORA_GIT git)
if(VELMORA_GIT AND EXISTS ${CMAKE_SOURCE_DIR}/.git)
  add_test(NAME scripts_record_references_looks_first
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scripts/record_references_looks_first.sh ${CMAKE_SOURCE_DIR})
  set_tests_properties(scripts_record_references_looks_first PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
