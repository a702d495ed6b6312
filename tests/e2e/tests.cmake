# The playthrough runs as stages in order, each loading the save the stage before it
# left; a stage whose predecessor failed is not run. gtest_discover_tests leaves them out
# (they are disabled there, and not listed) so that no stage ever runs on its own out of order.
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
  set(_before "")
  foreach(stage ${_playthrough_stages})
    add_test(NAME playthrough_${stage}
             COMMAND test_e2e --gtest_also_run_disabled_tests --gtest_filter=Playthrough.DISABLED_${stage})
    # A stage that skips (a build without the demo data) shows as skipped, not passed; one
    # whose name matches no test fails (see the test programs' main).
    set_tests_properties(playthrough_${stage} PROPERTIES
      ENVIRONMENT "SDL_AUDIODRIVER=dummy"
      SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
      TIMEOUT 900
      FIXTURES_SETUP playthrough_${stage})
    if(_before)
      set_tests_properties(playthrough_${stage} PROPERTIES FIXTURES_REQUIRED playthrough_${_before})
    endif()
    set(_before ${stage})
  endforeach()
endif()
