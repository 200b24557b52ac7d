/*
 * Takes a report's settings and lines through plain C-style calls and hands them to the model,
 * turning null texts into empty ones. Inicializa loads the layout that the queries and
 * GeraRelatorio depend on; without it the queries answer zero or false and GeraRelatorio fails.
 * Lines either stay in the model until GeraRelatorio or, after EscreveLinhasAoChegarem, are
 * written out as they are finished. GeraRelatorio ends the current line, calls the derived
 * builder's hook, and then produces the line file together with the pages made from it.
 */
#include "CMontaRelatorio.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>

#include "ArquivoRelatorio.h"
#include "CRelatorioInfoExtra.h"
#include "GravaRelatorio.h"
#include "Leiaute.h"
#include "LinhasEscritas.h"
#include "ModeloRelatorio.h"
#include "PaginaHtml.h"
#include "win32/ObjetoKernel.h"

namespace {

std::string Texto(const char* texto) { return texto ? std::string(texto) : std::string(); }

DetalheRelatorio Detalhe(WORD campo, WORD tipo, WORD tamanho, const char* texto, BOOL flag) {
  DetalheRelatorio detalhe;
  detalhe.campo = campo;
  detalhe.tipo = tipo;
  detalhe.tamanho = tamanho;
  detalhe.texto = Texto(texto);
  detalhe.flag = flag;
  return detalhe;
}

}  // namespace

CMontaRelatorio::CMontaRelatorio()
    : modelo_(std::make_unique<ModeloRelatorio>()), infoExtra_(std::make_unique<CRelatorioInfoExtra>()) {}

// Defined here because the header only declares the types held by the unique_ptr members, and
// deleting them needs the full types.
CMontaRelatorio::~CMontaRelatorio() = default;

HRESULT CMontaRelatorio::Inicializa(const char* empresa, WORD usuario, LONG sessao, const char* razaoSocial,
                                    const char* modulo, const char* codigoRelatorio, const char* arquivo,
                                    const char* modelo, LONG /*reservado*/) {
  modelo_->EscreveLinhasAcabadasEm(nullptr);  // they were written under the layout that goes
  // Dropped before the checks, so a failed call leaves no layout, even when an earlier call had
  // loaded one. The configuration, in contrast, is touched only once the new layout has loaded.
  leiaute_.reset();
  const std::string nomeArquivo = Texto(arquivo);
  if (!EhNomeSimples(nomeArquivo)) return E_INVALIDARG;
  auto leiaute = std::make_unique<Leiaute>();
  const HRESULT resultado = CarregaLeiaute(Texto(modulo), Texto(codigoRelatorio), Texto(modelo), *leiaute);
  if (FAILED(resultado)) return resultado;

  ConfiguracaoRelatorio& configuracao = modelo_->Configuracao();
  configuracao.empresa = Texto(empresa);
  configuracao.usuario = usuario;
  configuracao.sessao = sessao;
  configuracao.razaoSocial = Texto(razaoSocial);
  configuracao.modulo = Texto(modulo);
  configuracao.codigoRelatorio = Texto(codigoRelatorio);
  configuracao.arquivo = nomeArquivo;
  configuracao.modeloLeiaute = Texto(modelo);
  // The model gets the layout's field order as its default order; it has to be collected before
  // leiaute is moved away.
  std::vector<WORD> ordem;
  for (const CampoLeiaute& campo : leiaute->campos) ordem.push_back(campo.campo);
  modelo_->SetOrdemPadrao(std::move(ordem));
  leiaute_ = std::move(leiaute);
  return S_OK;
}

// Does nothing: the lines and the layout stay until the object is destroyed or Inicializa is
// called again.
void CMontaRelatorio::Finaliza() {}

void CMontaRelatorio::OnDepoisOrdenacao(int /*ordenacao*/) {}

bool CMontaRelatorio::GetListarPeriodoEmissao() const { return leiaute_ && leiaute_->periodo; }

WORD CMontaRelatorio::GetQtdeCampos() const {
  // Capped because the cast alone would wrap: 65536 fields would be reported as 0.
  return leiaute_ ? static_cast<WORD>(std::min<std::size_t>(leiaute_->campos.size(), 0xFFFF)) : 0;
}

// An index past the last field, or a missing layout, gives field 0 instead of leaving the caller's
// variable unset.
void CMontaRelatorio::GetCampoEscolhido(WORD indice, WORD* campo) const {
  if (campo == nullptr) return;
  *campo = leiaute_ && indice < leiaute_->campos.size() ? leiaute_->campos[indice].campo : 0;
}

int CMontaRelatorio::DemonstrarFiltros() const { return leiaute_ && leiaute_->filtros ? 1 : 0; }

BOOL CMontaRelatorio::GetCampoDisplay(WORD campo, tagREG_CAMPOS_RELATORIO2* descricao) const {
  const CampoLeiaute* escolhido = leiaute_ ? leiaute_->Campo(campo) : nullptr;
  if (escolhido == nullptr || descricao == nullptr) return FALSE;
  tagREG_CAMPOS_RELATORIO2 registro{};
  registro.wCampo = escolhido->campo;
  registro.wLargura = escolhido->largura;
  // A caption is cut to 254 bytes; the last byte of szTitulo stays zero from the initialisation
  // and ends the string.
  const std::size_t tamanho = std::min(escolhido->titulo.size(), sizeof registro.szTitulo - 1);
  std::memcpy(registro.szTitulo, escolhido->titulo.data(), tamanho);
  registro.bAlinhamento = static_cast<BYTE>(escolhido->alinhamento);
  registro.bTotaliza = escolhido->totaliza ? 1 : 0;
  // The record is filled locally and copied whole, so the caller's memory is unchanged whenever
  // FALSE is returned.
  std::memcpy(descricao, &registro, sizeof registro);
  return TRUE;
}

BOOL CMontaRelatorio::EhCampoDisplay(WORD campo) const {
  return leiaute_ && leiaute_->Campo(campo) != nullptr ? TRUE : FALSE;
}

// A second call replaces the period, while additional headers, field commands and dynamic columns
// add up in the order of their calls.
void CMontaRelatorio::SetCabecalhoPeriodo(WORD inicio, WORD fim, int /*reservado*/) {
  modelo_->Configuracao().periodo = PeriodoRelatorio{inicio, fim};
}

void CMontaRelatorio::SetCabecalhoAdicional(const char* texto) {
  modelo_->Configuracao().cabecalhosAdicionais.push_back(Texto(texto));
}

void CMontaRelatorio::SetFormatoData(int formato) { modelo_->Configuracao().formatoData = formato; }

void CMontaRelatorio::SetListarDetalhesNoTotal(int listar) { modelo_->Configuracao().listarDetalhesNoTotal = listar; }

void CMontaRelatorio::SetLinhaTexto(const char* texto) { modelo_->Configuracao().linhaTexto = Texto(texto); }

void CMontaRelatorio::SetPaginaInicial(int pagina) { modelo_->Configuracao().paginaInicial = pagina; }

void CMontaRelatorio::SetCmdCallbackCampoEx(WORD campo, const char* comando, int tipoMascara) {
  modelo_->Configuracao().comandos.push_back(ComandoCampo{campo, Texto(comando), tipoMascara});
}

void CMontaRelatorio::AdicionaColunaDinamica(WORD campo, const char* titulo, WORD largura, const BYTE display[2]) {
  ColunaDinamica coluna;
  coluna.campo = campo;
  coluna.titulo = Texto(titulo);
  coluna.largura = largura;
  // With no display bytes given, the column keeps the defaults of ColunaDinamica.
  if (display != nullptr) {
    coluna.display[0] = display[0];
    coluna.display[1] = display[1];
  }
  modelo_->Configuracao().colunasDinamicas.push_back(std::move(coluna));
}

void CMontaRelatorio::InicializaLinha() { modelo_->InicializaLinha(); }

void CMontaRelatorio::Adiciona(const void* valor, WORD tamanho) { modelo_->Adiciona(valor, tamanho); }

// Has the same effect as the overload below with an empty detail text, since Detalhe turns the
// null into one.
void CMontaRelatorio::AdicionaDetalhe(WORD campo, WORD tipo, WORD tamanho, int /*reservado*/, BOOL flag) {
  modelo_->AdicionaDetalhe(Detalhe(campo, tipo, tamanho, nullptr, flag));
}

void CMontaRelatorio::AdicionaDetalhe(WORD campo, WORD tipo, WORD tamanho, int /*reservado*/, const char* textoDetalhe,
                                      BOOL flag) {
  modelo_->AdicionaDetalhe(Detalhe(campo, tipo, tamanho, textoDetalhe, flag));
}

void CMontaRelatorio::FinalizaLinha() { modelo_->FinalizaLinha(); }

void CMontaRelatorio::SetTextoComplementarDaLinha(const char* texto) {
  modelo_->SetTextoComplementarDaLinha(Texto(texto));
}

void CMontaRelatorio::InicializaLinhaSubordinada() { modelo_->InicializaLinhaSubordinada(); }

void CMontaRelatorio::AdicionaSubordinada(const void* valor, WORD tamanho) {
  modelo_->AdicionaSubordinada(valor, tamanho);
}

void CMontaRelatorio::AdicionaDetalheSubordinada(WORD campo, WORD tipo, WORD tamanho, int /*reservado*/, BOOL flag) {
  modelo_->AdicionaDetalheSubordinada(Detalhe(campo, tipo, tamanho, nullptr, flag));
}

void CMontaRelatorio::FinalizaLinhaSubordinada() { modelo_->FinalizaLinhaSubordinada(); }

void CMontaRelatorio::AdicionaLinha(const char* texto) { modelo_->AdicionaLinhaTexto(Texto(texto)); }

void CMontaRelatorio::AdicionaLinhaEspecial(BYTE codigo) { modelo_->AdicionaLinhaEspecial(codigo); }

void CMontaRelatorio::AdicionaLinhaPaginaFinal(const char* texto) { modelo_->AdicionaLinhaPaginaFinal(Texto(texto)); }

void CMontaRelatorio::AdicionaLinhaResumoDeFiltro(const char* texto) {
  modelo_->AdicionaLinhaResumoDeFiltro(Texto(texto));
}

CRelatorioInfoExtra* CMontaRelatorio::GetRelatorioInfoExtras() { return infoExtra_.get(); }

// Everything that can refuse the report up front (no layout, no folder, written lines that no
// longer match the settings) is checked before any file is produced.
HRESULT CMontaRelatorio::GeraRelatorio() {
  if (!leiaute_) return E_UNEXPECTED;
  modelo_->FinalizaLinha();
  // The argument is the number of lines, and no sorting happens here. The hook runs before the
  // file is produced, so cells that a derived builder changes in the model's kept lines reach the
  // output.
  OnDepoisOrdenacao(static_cast<int>(modelo_->QuantidadeLinhas()));
  std::string pasta;
  if (const HRESULT resultado = PastaRelatorios(pasta); FAILED(resultado)) return resultado;
  LinhasEscritas* const escritas = modelo_->Escritas();
  if (escritas && !escritas->AindaValem()) return E_UNEXPECTED;
  // The lines go to their file as they are made, each noted in the page's
  // index as it is written; the pages are made from that file.
  const std::string& arquivo = modelo_->Configuracao().arquivo;
  auto indice = std::make_shared<IndicePagina>();
  // The writer fills the index while it produces the bytes, so it has to finish before paginas
  // looks at that index. It captures indice by reference because both lambdas share the one
  // pointer.
  const ArquivoProduzido linhas{arquivo, [this, escritas, &indice](SaidaTexto& saida) {
                                  if (escritas)
                                    escritas->EscreveArquivo(saida, indice.get());
                                  else
                                    EscreveArquivoRelatorio(*modelo_, *leiaute_, saida, indice.get());
                                }};
  const auto paginas = [&arquivo, &indice](std::string_view bytes) {
    // A row that could not be noted: the file is read again.
    if (!indice->Completo() || !indice->Vincula(bytes)) return PaginasHtml(bytes, arquivo);
    // The move empties indice, so on this path paginas can be called only once, and the writer
    // must not run again after it.
    return PaginasHtml(std::shared_ptr<const IndicePagina>(std::move(indice)), arquivo);
  };
  // Reading kept lines back can throw, as ArquivoTemporario::Le does, with errno as the error's
  // code; that number becomes the HRESULT. Exceptions of other types pass on to the caller.
  try {
    return GravaArquivoEDerivados(pasta, linhas, paginas);
  } catch (const std::system_error& erro) {
    // The lines kept in the temporary folder could not be read back: nothing written.
    return HRESULT_FROM_WIN32(ErroWin32DeErrno(erro.code().value()));
  }
}

// Without a layout the call has no effect and the lines stay in the model. Cria receives the
// current model and layout, which is why Inicializa detaches the writer before it drops the
// layout.
void CMontaRelatorio::EscreveLinhasAoChegarem() {
  if (leiaute_) modelo_->EscreveLinhasAcabadasEm(LinhasEscritas::Cria(*modelo_, *leiaute_));
}

const ModeloRelatorio& CMontaRelatorio::Modelo() const { return *modelo_; }

std::deque<LinhaRelatorio> CMontaRelatorio::TiraLinhas() { return modelo_->TiraLinhas(); }

void CMontaRelatorio::AcrescentaLinhas(std::deque<LinhaRelatorio> linhas) {
  modelo_->AcrescentaLinhas(std::move(linhas));
}

EspacoDeLinhas CMontaRelatorio::TiraEspaco() { return modelo_->TiraEspaco(); }

void CMontaRelatorio::DaEspaco(EspacoDeLinhas espaco) { modelo_->DaEspaco(std::move(espaco)); }

bool CMontaRelatorio::GetValorLinha(int linha, WORD campo, void* valor, WORD tamanho) const {
  // A negative line must be refused before the cast to size_t, which would turn -1 into a huge
  // index.
  if (linha < 0 || valor == nullptr) return false;
  const std::optional<CelulaRelatorio> celula = modelo_->Celula(static_cast<std::size_t>(linha), campo);
  if (!celula) return false;
  // The whole buffer is cleared first, so a shorter value is padded: 4 bytes read into 8 leave
  // four zeros behind them. A longer one is cut, so 52 bytes of text read into 10 may have no
  // terminator.
  std::memset(valor, 0, tamanho);
  std::memcpy(valor, celula->bytes.data(), std::min<std::size_t>(tamanho, celula->bytes.size()));
  return true;
}

bool CMontaRelatorio::SetValorLinha(int linha, WORD campo, const void* valor, WORD tamanho) {
  if (linha < 0 || valor == nullptr) return false;
  return modelo_->AlteraCelula(static_cast<std::size_t>(linha), campo, valor, tamanho);
}
