# The floors of app/ (cmake/floors.txt): the test "floors" reads every include of every source
# under app/ and fails, naming the file, the line and both folders, on one that runs upward or
# between two folders of one floor that the table does not pair; it also reads the libraries the
# CMakeLists.txt files under app/ declare and fails, naming them, on libraries that link round in
# a cycle. The test "floors.script" checks the check itself on small scratch trees.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME floors
         COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/check-floors.py
                 --root ${PROJECT_SOURCE_DIR})
add_test(NAME floors.script
         COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/tests/check_floors_test.py)
set_tests_properties(floors floors.script PROPERTIES LABELS floors)
