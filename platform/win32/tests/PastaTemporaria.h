// Test support: a temporary folder per test with the drive root inside it, and
// environment variables set for the life of an object.
//
//   PastaTemporaria pasta;                         // TRAVESSOL_RAIZ = <pasta>/raiz
//   pasta.CriaArquivo("c/Dados/ARQ.dat", "x");     // below the root
//   EXPECT_EQ(pasta.LeArquivo("c/Dados/ARQ.dat"), "x");
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

class VariavelAmbiente {
public:
  VariavelAmbiente(const char* nome, const char* valor) : m_nome(nome) {
    if (const char* anterior = getenv(nome)) m_anterior = anterior;
    if (valor)
      setenv(nome, valor, 1);
    else
      unsetenv(nome);
  }
  VariavelAmbiente(const VariavelAmbiente&) = delete;
  VariavelAmbiente& operator=(const VariavelAmbiente&) = delete;
  ~VariavelAmbiente() {
    if (m_anterior)
      setenv(m_nome.c_str(), m_anterior->c_str(), 1);
    else
      unsetenv(m_nome.c_str());
  }

private:
  std::string m_nome;
  std::optional<std::string> m_anterior;
};

class PastaTemporaria {
public:
  PastaTemporaria() : m_caminho(CriaPasta()), m_raiz("TRAVESSOL_RAIZ", Raiz().c_str()) {
    std::filesystem::create_directories(Raiz() + "/c");
  }
  PastaTemporaria(const PastaTemporaria&) = delete;
  PastaTemporaria& operator=(const PastaTemporaria&) = delete;
  ~PastaTemporaria() {
    std::error_code erro;
    std::filesystem::remove_all(m_caminho, erro);
  }

  const std::string& Caminho() const { return m_caminho; }
  std::string Raiz() const { return m_caminho + "/raiz"; }

  // Creates the file (and its folders) at a path relative to the root.
  void CriaArquivo(const std::string& relativo, std::string_view conteudo) const {
    const std::filesystem::path caminho = Raiz() + "/" + relativo;
    std::filesystem::create_directories(caminho.parent_path());
    std::ofstream(caminho, std::ios::binary).write(conteudo.data(), static_cast<std::streamsize>(conteudo.size()));
  }

  // A shell script `nome` in the folder (not below the root), runnable by
  // its owner; answers its path.
  std::string CriaPrograma(const std::string& nome, std::string_view script) const {
    const std::string caminho = m_caminho + "/" + nome;
    std::ofstream(caminho, std::ios::binary).write(script.data(), static_cast<std::streamsize>(script.size()));
    std::filesystem::permissions(caminho, std::filesystem::perms::owner_all);
    return caminho;
  }

  std::string LeArquivo(const std::string& relativo) const {
    std::ifstream arquivo(Raiz() + "/" + relativo, std::ios::binary);
    std::ostringstream conteudo;
    conteudo << arquivo.rdbuf();
    return conteudo.str();
  }

  bool Existe(const std::string& relativo) const {
    std::error_code erro;
    return std::filesystem::exists(std::filesystem::symlink_status(Raiz() + "/" + relativo, erro));
  }

private:
  static std::string CriaPasta() {
    std::string modelo = (std::filesystem::temp_directory_path() / "travessol-arquivos-XXXXXX").string();
    if (!mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
    return modelo;
  }

  std::string m_caminho;
  VariavelAmbiente m_raiz;
};
