// CMontaRelatorio: the suite's report builder. One object serves one report:
// it loads the layout of the report code (the chosen fields, their captions,
// widths and alignment, the title, whether the period and the filter summary
// are listed), takes the report's lines field by field, and GeraRelatorio
// writes the report-line file into the reports folder under the request's
// bare file name, with an HTML page of it beside: both whole or neither
// (GravaRelatorio.h).
//
//   CMontaRelatorio montador;
//   if (montador.Inicializa("EMP", 1, 7, "Empresa Ltda", "ZR", "PZR", "cad.txt", "", 0) < 0) return ...;
//   for (WORD i = 0; i < montador.GetQtdeCampos(); ++i) { WORD campo; montador.GetCampoEscolhido(i, &campo); ... }
//   montador.InicializaLinha();
//   montador.Adiciona(texto, 52);
//   montador.AdicionaDetalhe(102, 1, 52, 0, "", TRUE);
//   montador.FinalizaLinha();
//   HRESULT hr = montador.GeraRelatorio();
//
// Texts are Windows-1252 C strings; values go as a pointer and a size in
// bytes. Field kinds: 1 and 7 text, 2 unsigned 16-bit, 3 signed 32-bit,
// 5 currency, 6 compact date, 8 date text, 10 text, 24 currency with four
// decimals, 30 whole-number text, 32 amount text.
#pragma once

#include <deque>
#include <memory>

#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CRelatorioInfoExtra;
class ModeloRelatorio;  // the line model, brastiel's own
struct LinhaRelatorio;
struct EspacoDeLinhas;
struct Leiaute;

#pragma pack(push, 1)
// What the layout says of one displayed field.
struct tagREG_CAMPOS_RELATORIO2 {
  WORD wCampo;             // 0
  WORD wLargura;           // 2 width in characters
  char szTitulo[255];      // 4 caption
  BYTE bAlinhamento;       // 259 'E', 'C' or 'D'
  BYTE bTotaliza;          // 260 1: totalled
};
#pragma pack(pop)
static_assert(sizeof(tagREG_CAMPOS_RELATORIO2) == 261);

class CMontaRelatorio {
 public:
  CMontaRelatorio();
  virtual ~CMontaRelatorio();
  CMontaRelatorio(const CMontaRelatorio&) = delete;
  CMontaRelatorio& operator=(const CMontaRelatorio&) = delete;

  // Loads the layout of (modulo, codigoRelatorio, modelo) and keeps the
  // session, the company name and the output file name. Negative when there
  // is no such layout or the file name is not a bare name.
  virtual HRESULT Inicializa(const char* empresa, WORD usuario, LONG sessao, const char* razaoSocial,
                             const char* modulo, const char* codigoRelatorio, const char* arquivo,
                             const char* modelo, LONG reservado);
  virtual void Finaliza();
  // Called after the builder sorted its lines; a derived builder may use
  // GetValorLinha and SetValorLinha there.
  virtual void OnDepoisOrdenacao(int ordenacao);

  // Layout queries.
  bool GetListarPeriodoEmissao() const;
  WORD GetQtdeCampos() const;
  void GetCampoEscolhido(WORD indice, WORD* campo) const;
  int DemonstrarFiltros() const;  // 1: show the filter summary
  BOOL GetCampoDisplay(WORD campo, tagREG_CAMPOS_RELATORIO2* descricao) const;
  BOOL EhCampoDisplay(WORD campo) const;

  // Headers and settings.
  void SetCabecalhoPeriodo(WORD inicio, WORD fim, int reservado);
  void SetCabecalhoAdicional(const char* texto);
  void SetFormatoData(int formato);  // 1: four-digit years
  void SetListarDetalhesNoTotal(int listar);
  void SetLinhaTexto(const char* texto);
  void SetPaginaInicial(int pagina);
  void SetCmdCallbackCampoEx(WORD campo, const char* comando, int tipoMascara);
  void AdicionaColunaDinamica(WORD campo, const char* titulo, WORD largura, const BYTE display[2]);

  // Main lines.
  void InicializaLinha();
  void Adiciona(const void* valor, WORD tamanho);
  void AdicionaDetalhe(WORD campo, WORD tipo, WORD tamanho, int reservado, BOOL flag);
  void AdicionaDetalhe(WORD campo, WORD tipo, WORD tamanho, int reservado, const char* textoDetalhe, BOOL flag);
  void FinalizaLinha();
  void SetTextoComplementarDaLinha(const char* texto);

  // Subordinate lines of the current main line.
  void InicializaLinhaSubordinada();
  void AdicionaSubordinada(const void* valor, WORD tamanho);
  void AdicionaDetalheSubordinada(WORD campo, WORD tipo, WORD tamanho, int reservado, BOOL flag);
  void FinalizaLinhaSubordinada();

  // Whole lines.
  void AdicionaLinha(const char* texto);
  void AdicionaLinhaEspecial(BYTE codigo);  // 1 page break, 100 separator, 250/251 around headings
  void AdicionaLinhaPaginaFinal(const char* texto);
  void AdicionaLinhaResumoDeFiltro(const char* texto);

  CRelatorioInfoExtra* GetRelatorioInfoExtras();

  // Writes the report; 0, or negative when the file cannot be written or
  // no reports folder is configured (E_RELATORIOS_SEM_PASTA).
  HRESULT GeraRelatorio();

  // For a report that reads and changes none of its lines once handed over
  // and has set the date format, detail totals and dynamic columns before
  // its first line: finished lines are written out as they come and not
  // kept. GeraRelatorio then fails (E_UNEXPECTED) when those settings or
  // the columns changed after lines were written. Call after Inicializa.
  void EscreveLinhasAoChegarem();

  // What the report handed over so far, for tests and derived builders.
  const ModeloRelatorio& Modelo() const;

  // Lines made by several builders of one report at once: each takes out
  // what it made (TiraLinhas), and the report's own builder takes them in
  // order (AcrescentaLinhas) as if made by its own calls.
  std::deque<LinhaRelatorio> TiraLinhas();
  void AcrescentaLinhas(std::deque<LinhaRelatorio> linhas);
  // The room of the lines written, for another builder's lines.
  EspacoDeLinhas TiraEspaco();
  void DaEspaco(EspacoDeLinhas espaco);

 protected:
  // Values of the lines kept so far, for a derived builder after sorting.
  bool GetValorLinha(int linha, WORD campo, void* valor, WORD tamanho) const;
  bool SetValorLinha(int linha, WORD campo, const void* valor, WORD tamanho);

 private:
  std::unique_ptr<ModeloRelatorio> modelo_;
  std::unique_ptr<CRelatorioInfoExtra> infoExtra_;
  std::unique_ptr<Leiaute> leiaute_;  // null until Inicializa succeeds
};
