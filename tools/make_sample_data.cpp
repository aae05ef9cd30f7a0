// Writes a sample data folder: make_sample_data FOLDER [STADIUMS]
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "tools/sample_data_folder.h"

// Exits with 2 for a wrong number of arguments, 1 when making the data fails and 0 on success.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: make_sample_data FOLDER [STADIUMS]\n"
                     "  writes stadium.dat, city.dat and club.dat of invented data;\n"
                     "  STADIUMS defaults to 5000 (with 3/5 as many cities, twice as many clubs)\n";
        return 2;
    }
    try {
        // Parsed inside the try, because std::stoi throws on text that is no number or is out of
        // range; that is then reported like a failed write, with exit code 1.
        const auto stadiums = argc == 3 ? std::stoi(argv[2]) : 5000;
        const auto summary = stadedit::WriteSampleDataFolder(argv[1], stadiums);
        std::cout << "wrote " << summary.stadiums << " stadiums, " << summary.cities
                  << " cities and " << summary.clubs << " clubs to " << argv[1] << "\n";
    } catch (const std::exception& error) {
        std::cerr << "make_sample_data: " << error.what() << "\n";
        return 1;
    }
    return EXIT_SUCCESS;
}
