#pragma once

// Declares one field of a record's field list, given as F(type, name, default): the list is
// the one place of a record's fields, its stored order and member names, and is expanded once
// here for the members and again wherever the record is read or written.
#define CLAWRUN_RECORD_FIELD(type, name, init) type name = init;
