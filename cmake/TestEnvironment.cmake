# What every test runs with, in both builds: a home and a data folder of their own in the build
# tree, so that a test that starts a program without --data-dir (as the README's examples do)
# writes its store there, never into the player's own ~/.local/share/pathlet. Both are set: the
# store falls back to $HOME/.local/share when XDG_DATA_HOME is unset.
set(PATHLET_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
file(MAKE_DIRECTORY ${PATHLET_TEST_HOME}/.local/share)
set(PATHLET_TEST_ENVIRONMENT HOME=${PATHLET_TEST_HOME}
                             XDG_DATA_HOME=${PATHLET_TEST_HOME}/.local/share)
# The same as properties for gtest_discover_tests, which hands them on as one flat list and so
# loses a list within: one variable in each of two properties.
set(PATHLET_DISCOVERED_TEST_ENVIRONMENT
    ENVIRONMENT HOME=${PATHLET_TEST_HOME}
    ENVIRONMENT_MODIFICATION XDG_DATA_HOME=set:${PATHLET_TEST_HOME}/.local/share)
