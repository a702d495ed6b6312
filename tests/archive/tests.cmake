# The archive tests build their archives with the writer the tools use.
if(TARGET test_archive AND TARGET kwbwriter)
  target_link_libraries(test_archive PRIVATE kwbwriter)
endif()
if(TARGET kwbtool)
  add_test(NAME kwbtool_pack_list_cat
           COMMAND ${CMAKE_COMMAND} -DKWBTOOL=$<TARGET_FILE:kwbtool>
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/kwbtool_check -P ${CMAKE_CURRENT_LIST_DIR}/kwbtool_check.cmake)
  set_tests_properties(kwbtool_pack_list_cat PROPERTIES ENVIRONMENT "VELMORA_ARCHIVE_KEY=")
endif()
