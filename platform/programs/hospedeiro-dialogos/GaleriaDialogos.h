// The gallery of the dialogs a host drives: one page, index.html in the
// gallery's folder, with a section per dialog (its name) and, in it, each
// scripted step in order: the picture of the dialog after the step and,
// under it, the step in the user's words. Texts are the system's
// (Windows-1252) and go into the page escaped, as UTF-8; pictures are
// referred to relative to the page, so the folder can be moved or served.
//
//   GaleriaDialogos galeria("build/demo/dialogos", "Diálogos do módulo financeiro");
//   galeria.AdicionaDialogo("compensacao", "Baixa por Compensação");
//   galeria.AdicionaPasso(dialogo.m_hWnd, "Digita 1.000,00 no valor");   // compensacao/01.png
//   galeria.AdicionaPasso("", "Clica em OK");                             // words only
//   galeria.Grava();
//
// In a scripted user's script, a step's picture is one more action:
//
//   usuario.AoAbrir(1547).Clica(2340).Executa(galeria.Passo("Clica no motivo"));
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "mfc/CWnd.h"

class GaleriaDialogos {
public:
  GaleriaDialogos(std::filesystem::path pasta, std::string titulo);

  // Starts the section of a dialog; its pictures go into the subfolder
  // (made here, emptied of an earlier run's pictures).
  void AdicionaDialogo(std::string_view subpasta, std::string_view nome);

  // A step of the current section with a picture already written (a path
  // relative to the gallery's folder, or absolute; empty: words only).
  // Throws std::logic_error before the first section.
  void AdicionaPasso(const std::filesystem::path& imagem, std::string_view palavras);
  // The same, taking the window's picture now into the section's subfolder
  // as NN.png (the step's number); answers the file written. Throws
  // std::runtime_error when it cannot be written.
  std::filesystem::path AdicionaPasso(HWND janela, std::string_view palavras);

  // The scripted user's action (Roteiro::Executa) that adds the step with
  // the dialog's picture as it is then. A picture that cannot be written is
  // told on stderr and the step keeps its words.
  std::function<void(CWnd&)> Passo(std::string palavras);

  // Writes index.html (whole or not at all) and answers its path.
  std::filesystem::path Grava() const;
  // The page as Grava writes it.
  std::string Html() const;

  const std::filesystem::path& Pasta() const { return m_pasta; }

private:
  struct Etapa {
    std::string imagem;  // relative to the page, with '/'; empty: none
    std::string palavras;
  };
  struct Secao {
    std::filesystem::path subpasta;
    std::string nome;
    std::vector<Etapa> passos;
  };
  Secao& SecaoAtual();

  std::filesystem::path m_pasta;
  std::string m_titulo;
  std::vector<Secao> m_secoes;
};

// Text for the page: the system's text (Windows-1252) as UTF-8 with
// & < > " ' escaped.
std::string EscapaHtml(std::string_view texto);
// A relative path as a URL path: '/' between parts, anything but letters,
// digits and -._~ percent-encoded (UTF-8 bytes).
std::string CaminhoUrl(const std::filesystem::path& relativo);
