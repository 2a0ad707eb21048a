# Writes today's date into STAMP when it holds another (or none), so that files
# depending on the stamp are compiled again on the first build of each day.
string(TIMESTAMP today "%Y-%m-%d")
set(previous "")
if(EXISTS "${STAMP}")
  file(READ "${STAMP}" previous)
endif()
if(NOT previous STREQUAL today)
  file(WRITE "${STAMP}" "${today}")
endif()
