# A demo archive deleted by hand is made again by the next build: without the archive,
# the marker that says it was written no longer holds.
if(NOT EXISTS "${ARCHIVE}" AND EXISTS "${MARKER}")
  file(REMOVE "${MARKER}")
endif()
