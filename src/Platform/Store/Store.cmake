# The key-value store keeps its data in SQLite through Qt SQL's QSQLITE driver.
target_link_libraries(quivenda_core PUBLIC Qt6::Sql)
