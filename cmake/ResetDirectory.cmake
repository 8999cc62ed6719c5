# Empties a folder, creating it when missing: cmake -DDIR=folder -P ResetDirectory.cmake
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
