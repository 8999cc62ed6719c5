# The client's window: the dialog "Soccer Client", what it shows worked out
# in plain C++ (ClientDlgView), the windowed start, and their tests.
add_library(client_dialog STATIC
  ClientDlgView.cpp
  ClientDlg.cpp
  ClientIcon.cpp
  CValueLabel.cpp
  CRecentList.cpp
  CStatsView.cpp
  ClientWindow.cpp)
target_include_directories(client_dialog PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(client_dialog PUBLIC client_app Qt6::Widgets)
set_target_properties(client_dialog PROPERTIES AUTOMOC ON)
target_compile_definitions(client_dialog PRIVATE CLIENT_VERSION="${PROJECT_VERSION}")

soccer_add_gtest(client_dialog_view_tests
  SOURCES tests/ClientDlgViewTest.cpp
  LIBS client_dialog)

# The window tests talk to the player's scripted loopback server.
soccer_add_gtest(client_dialog_tests
  SOURCES tests/ClientDlgTest.cpp tests/ClientDlgTestMain.cpp
  LIBS client_dialog client_test_server OWN_MAIN)

soccer_add_benchmark(client_dialog_bench
  SOURCES bench/ClientDlgBench.cpp
  LIBS client_dialog client_test_server)
