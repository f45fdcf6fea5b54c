#include <cstdint>

#include "app/PlayerState.h"

// Stakes rows: small blind, big blind, least and largest buy-in. Three blocks of ten, one per grade;
// each block starts at the top stakes of the block below.
const std::int64_t ex_lBetInfo[30][4] = {
    {1, 2, 20, 400},                                   // 0
    {2, 4, 40, 800},                                   // 1
    {5, 10, 100, 2000},                                // 2
    {10, 20, 200, 4000},                               // 3
    {25, 50, 500, 10000},                              // 4
    {100, 200, 2000, 40000},                           // 5
    {200, 400, 4000, 80000},                           // 6
    {500, 1000, 10000, 200000},                        // 7
    {1000, 2000, 20000, 400000},                       // 8
    {2000, 4000, 40000, 800000},                       // 9
    {1000, 2000, 20000, 400000},                       // 10
    {2000, 4000, 40000, 800000},                       // 11
    {5000, 10000, 100000, 2000000},                    // 12
    {10000, 20000, 200000, 4000000},                   // 13
    {20000, 40000, 400000, 8000000},                   // 14
    {40000, 80000, 800000, 16000000},                  // 15
    {100000, 200000, 2000000, 40000000},               // 16
    {200000, 400000, 4000000, 80000000},               // 17
    {400000, 800000, 8000000, 160000000},              // 18
    {500000, 1000000, 10000000, 200000000},            // 19
    {400000, 800000, 8000000, 160000000},              // 20
    {500000, 1000000, 10000000, 200000000},            // 21
    {1000000, 2000000, 20000000, 400000000},           // 22
    {2000000, 4000000, 40000000, 800000000},           // 23
    {5000000, 10000000, 100000000, 2000000000},        // 24
    {10000000, 20000000, 200000000, 4000000000},       // 25
    {20000000, 40000000, 400000000, 8000000000},       // 26
    {50000000, 100000000, 1000000000, 20000000000},    // 27
    {100000000, 200000000, 2000000000, 40000000000},   // 28
    {250000000, 500000000, 5000000000, 100000000000},  // 29
};

// The computer players' names in the order they are dealt out; "Aiden" and "Caden" appear twice.
const char* const ex_szOtherName[60] = {
    "Sophia", "Aiden",  "Emma",   "Aiden",  "Olivia", "Liam",   "Ava",    "Lucas",  "Mia",    "Noah",
    "Zoe",    "Mason",  "Lily",   "Ethan",  "Emily",  "Caden",  "Chloe",  "Caden",  "Logan",  "Avery",
    "Jack",   "Layla",  "Luke",   "Harper", "James",  "Ella",   "Jayce",  "Amelia", "Caleb",  "Riley",
    "Aria",   "Carter", "Hailey", "Ryan",   "Hannah", "Oliver", "Evelyn", "Daniel", "Adalyn", "Henry",
    "Ellie",  "Owen",   "Nora",   "Dylan",  "Grace",  "Isaac",  "Anna",   "Wyatt",  "Sarah",  "Andrew",
    "Leah",   "Josha",  "Kylie",  "Eli",    "Mila",   "Claire", "David",  "Samuel", "Evan",   "Gavin",
};

// Countries a computer player may show a flag of.
const char* const ex_szOtherCountry[31] = {
    "ar", "au", "br", "ca", "cn", "co", "cz", "de", "eg", "es", "fr", "gb", "gr", "hk", "id", "in",
    "it", "jp", "kr", "mx", "my", "ph", "pt", "ru", "sa", "th", "tr", "tw", "us", "vn", "za",
};
