# The floors of app/ (cmake/floors.txt): the test "floors" reads every include of every source
# under app/ and fails, naming the file, the line and both folders, on one that runs upward or
# between two folders of one floor that the table does not pair.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME floors
         COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/check-floors.py
                 --root ${PROJECT_SOURCE_DIR})
set_tests_properties(floors PROPERTIES LABELS floors)
