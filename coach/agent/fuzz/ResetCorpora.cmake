# Empties the fuzz work corpora: cmake -DWORK=dir -DTARGETS=a;b -P ResetCorpora.cmake
foreach(target ${TARGETS})
  file(REMOVE_RECURSE ${WORK}/${target})
  file(MAKE_DIRECTORY ${WORK}/${target})
endforeach()
