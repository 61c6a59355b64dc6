@rem Gradle's wrapper for the Android build (see gradlew): gradlew -p android bundleRelease
@echo off
setlocal
set APP_HOME=%~dp0
set JAR=%APP_HOME%gradle\wrapper\gradle-wrapper.jar
if exist "%JAR%" goto haveJar
echo gradlew: there is no %JAR%. 1>&2
echo The wrapper's jar is made once, with any Gradle 8, in an empty folder: 1>&2
echo     gradle wrapper --gradle-version 8.11.1   (with an empty settings.gradle beside it) 1>&2
echo then copy gradle\wrapper\gradle-wrapper.jar here and commit it (android/README.md). 1>&2
exit /b 1
:haveJar
set JAVA_EXE=java.exe
if defined JAVA_HOME set JAVA_EXE=%JAVA_HOME%\bin\java.exe
"%JAVA_EXE%" -Xmx64m -Xms64m %JAVA_OPTS% %GRADLE_OPTS% "-Dorg.gradle.appname=gradlew" -classpath "%JAR%" org.gradle.wrapper.GradleWrapperMain %*
exit /b %ERRORLEVEL%
