#pragma once

class SqlSchema;

// Adds every table of the club database to the schema builder, in declaration order.
void All_Tables(SqlSchema& schema);

// True once the tables are in the schema registry (done at program start).
bool SchemaRegistered();
