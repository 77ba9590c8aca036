// Times commands side by side: every round runs each of them once, in a fresh folder and in
// a random order, so that the load of a shared machine falls on all of them alike. Prints the
// median, the lowest and the highest wall time and the median peak memory of each, and the
// ratio of the first command's median to each other's.
//
// usage: side_by_side ROUNDS WORK NAME[+FILE]:COMMAND... where COMMAND is a program and its
// arguments separated by tabs, run directly (no shell) in the round's fresh folder under WORK;
// "{}" in it stands for that folder. FILE, when given, is copied into the folder first (a
// program that writes next to itself). A command is timed from fork to exit; the folder is
// made and filled before and removed after, untimed.
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

struct Comando {
  std::string nome;
  std::string copia;
  std::string testo;
  std::vector<double> ms;
  std::vector<long> kb;
};

std::string sostituisci(std::string testo, const std::string& cartella) {
  for (size_t at; (at = testo.find("{}")) != std::string::npos;) testo.replace(at, 2, cartella);
  return testo;
}

// Wall time in ms and peak resident memory in kB of one run.
std::pair<double, long> esegui(const std::string& testo, const std::string& cartella) {
  const auto inizio = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cartella.c_str()) != 0) _exit(126);
    std::vector<std::string> parole;
    for (size_t at = 0;;) {
      const size_t tab = testo.find('\t', at);
      parole.push_back(testo.substr(at, tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    std::vector<char*> args;
    for (std::string& p : parole) args.push_back(p.data());
    args.push_back(nullptr);
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(125);
    execvp(args[0], args.data());
    _exit(127);
  }
  int stato = 0;
  rusage uso{};
  wait4(pid, &stato, 0, &uso);
  const auto fine = std::chrono::steady_clock::now();
  if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0) {
    std::fprintf(stderr, "side_by_side: '%s' failed in %s\n", testo.c_str(), cartella.c_str());
    std::exit(1);
  }
  return {std::chrono::duration<double, std::milli>(fine - inizio).count(), uso.ru_maxrss};
}

template <typename T>
T mediana(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: side_by_side ROUNDS WORK NAME:COMMAND...\n");
    return 2;
  }
  const int giri = std::atoi(argv[1]);
  const std::filesystem::path lavoro = argv[2];
  std::vector<Comando> comandi;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    const size_t due_punti = arg.find(':');
    const std::string testa = arg.substr(0, due_punti);
    const size_t piu = testa.find('+');
    comandi.push_back({testa.substr(0, piu),
                       piu == std::string::npos ? "" : testa.substr(piu + 1),
                       arg.substr(due_punti + 1),
                       {},
                       {}});
  }
  std::mt19937 caso(std::random_device{}());
  std::vector<size_t> ordine(comandi.size());
  for (size_t i = 0; i < ordine.size(); ++i) ordine[i] = i;
  for (int g = 0; g < giri; ++g) {
    std::shuffle(ordine.begin(), ordine.end(), caso);
    for (size_t i : ordine) {
      const std::filesystem::path cartella =
          lavoro / ("round" + std::to_string(g) + "-" + std::to_string(i));
      std::filesystem::create_directories(cartella);
      if (!comandi[i].copia.empty()) {
        const std::filesystem::path da = comandi[i].copia;
        std::filesystem::copy_file(da, cartella / da.filename());
      }
      const auto [ms, kb] =
          esegui(sostituisci(comandi[i].testo, cartella.string()), cartella.string());
      comandi[i].ms.push_back(ms);
      comandi[i].kb.push_back(kb);
      std::filesystem::remove_all(cartella);
    }
  }
  std::printf("| Command | Median | Lowest | Highest | Peak memory (median) | %s / this |\n",
              comandi[0].nome.c_str());
  std::printf("|---|---|---|---|---|---|\n");
  const double primo = mediana(comandi[0].ms);
  for (const Comando& c : comandi) {
    const double m = mediana(c.ms);
    std::printf("| %s | %.2f ms | %.2f ms | %.2f ms | %ld kB | %.2f |\n", c.nome.c_str(), m,
                *std::min_element(c.ms.begin(), c.ms.end()),
                *std::max_element(c.ms.begin(), c.ms.end()), mediana(c.kb), primo / m);
  }
  return 0;
}
