// Marks a function that runs for every record a walk reads (the read of a
// record, the visit of its values, the dump's pass over the time records).
// The compiler places the functions so marked together: they then share the
// instruction cache, where scattered over the executable as the link
// happened to lay them out, they took the same cache sets and evicted each
// other at every record (a dump of 250,000 records met 2.6M instruction
// cache misses, against 0.3M with them together).
#ifndef ORKHOT_H
#define ORKHOT_H

#define ORK_HOT __attribute__((hot))

#endif
