// Writes the golden-render fixture: run it only when a change to the engine's
// output is intended, and review the difference.
#include "GoldenRenders.h"

#include <fstream>
#include <iostream>

int main (int argc, char** argv)
{
    std::vector<std::pair<std::string, GoldenRenders::Result>> results;
    for (const auto& c : GoldenRenders::Cases())
        results.emplace_back (c.name, GoldenRenders::Render (c));

    if (argc < 2)
    {
        GoldenRenders::WriteFixture (std::cout, results);
        return 0;
    }

    std::ofstream file (argv[1]);
    GoldenRenders::WriteFixture (file, results);
    file.close();
    if (!file)
    {
        std::cerr << "could not write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
