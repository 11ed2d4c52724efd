# The window's tests start the app itself, as a second instance would be started.
add_dependencies(tst_AppWindow quivenda)
