# The coach's window on Qt Widgets: frame, document, console view, menus.
# Included by this folder's CMakeLists.txt after coach_app is defined.
add_library(coach_window STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CAboutDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CCoachApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CCoachDoc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CCoachView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CMainFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoachIcon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CRecentFileList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoachMenus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsoleText.cpp
)
target_include_directories(coach_window PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# coach_app: the watchdog and the table of the five coach commands.
target_link_libraries(coach_window PUBLIC coach_app coach_agent Qt6::Widgets)

soccer_add_gtest(coach_window_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/window_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/CoachConsoleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/CoachFrameTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/CoachWatchdogWindowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/CoachWindowProgramTest.cpp
  LIBS coach_window Qt6::Test OWN_MAIN)
# The program test runs the real coach (defined after this file is read).
target_compile_definitions(coach_window_tests PRIVATE COACH_PROGRAM="$<TARGET_FILE:coach>")
add_dependencies(coach_window_tests coach)

soccer_add_benchmark(coach_console_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench/ConsoleBench.cpp
  LIBS coach_window)
