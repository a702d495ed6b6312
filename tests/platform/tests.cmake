# The sound tests encode their own MP3 fixtures.
if(TARGET test_platform)
  target_link_libraries(test_platform PRIVATE mp3lame)
endif()
