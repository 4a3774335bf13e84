// Resource ids of the benchmark's floor programs.
#pragma once
#define IDD_FLOOR_MAIN  100
#define IDD_FLOOR_CHILD 101
